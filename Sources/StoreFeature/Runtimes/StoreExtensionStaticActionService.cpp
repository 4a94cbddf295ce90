/*
 * Lists an imported command's static action as a launcher command and carries it out when its
 * request comes back. Publishing packs the wording, target and input details into the request's
 * context, so a run starts from the request and not from the import's record. A run first obtains
 * the input, then the consent, and only then performs the effect; a random choice skips the first
 * two. Requests that belong elsewhere are answered with nothing, while a cancelled run is answered
 * with a message, so callers can tell the two apart.
 */
#include "StoreFeature/Runtimes/StoreExtensionStaticActionService.hpp"

#include "StoreFeature/Runtimes/StoreExtensionStaticActionContext.hpp"

#include <algorithm>
#include <utility>

namespace kestrovane {
namespace {

namespace staticContext = StoreExtensionStaticActionContext;
using Phase = CommandExecutionFeedback::Phase;

// Null for a command whose action is of another type or names another runtime. The pointer refers
// into the command, so it must not outlive it.
const ExtensionRuntimeRequest* staticActionRequest(const LauncherCommand& command) {
    const auto* request = command.execution().action.as<ExtensionRuntimeRequest>();
    return request && request->runtimeID == staticContext::runtimeID ? request : nullptr;
}

LauncherCommand publishedCommand(const StoreExtensionCommandRequest& request, const StaticActionContext& found) {
    const auto& action = found.action;
    const StoreExtensionArgument* argument = nullptr;
    // The argument and preference pointers below refer into the lookup result and stay null when
    // the named entry is not declared. runtimeContext copies the texts out, so the published
    // command keeps no pointer to them.
    if (action.argumentName && found.command.arguments) {
        const auto& arguments = *found.command.arguments;
        const auto match = std::ranges::find(arguments, *action.argumentName, &StoreExtensionArgument::name);
        argument = match == arguments.end() ? nullptr : &*match;
    }
    const StoreExtensionPreference* preference = nullptr;
    if (action.preferenceName) {
        const auto match =
            std::ranges::find(found.preferences, *action.preferenceName, &StoreExtensionPreference::name);
        preference = match == found.preferences.end() ? nullptr : &*match;
    }
    // Built from the runtime and the two ids only, so the same command gets the same identity each
    // time: import "abc" and command "go" give "raycast-static-action:abc:go". A change of title
    // does not alter it.
    const auto id = std::string(staticContext::runtimeID) + ":" + request.importID + ":" + request.commandID;
    std::vector<std::string> keywords = {"raycast", "native", "static", request.importID, found.command.name};
    keywords.insert(keywords.end(), found.command.keywords.begin(), found.command.keywords.end());
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::extensions, std::nullopt, std::nullopt, id),
                           {.title = found.command.title,
                            .subtitle = action.summary,
                            .icon = {.systemImage = staticContext::symbolName(action.kind)},
                            .accessory = {.text = "Native"}},
                           LauncherCommandContent(), std::nullopt,
                           LauncherCommandSearchMetadata(std::move(keywords), 20),
                           {CommandAction(ExtensionRuntimeRequest{
                                .runtimeID = staticContext::runtimeID,
                                .itemKind = action.kind,
                                .itemID = found.command.name,
                                .displayName = found.command.title,
                                .action = "run",
                                .context = staticContext::runtimeContext(request.importID, request.commandID, action,
                                                                         argument, preference),
                            }),
                            false});
}

// Used for a refused input and a refused confirmation alike; a cancelled run still yields a
// result.
ExtensionRuntimeResult canceled(const ExtensionRuntimeRequest& request) {
    return RaycastStaticEffectRunner::message("Canceled " + request.displayName);
}

} // namespace

// The input resolver is filled from the stored collaborators, not from the parameter, which has
// been moved from by then. This relies on collaborators_ being declared before inputs_, as members
// are initialized in declaration order. Prompts use the same executor as the effects.
StoreExtensionStaticActionService::StoreExtensionStaticActionService(Collaborators collaborators)
    : collaborators_(std::move(collaborators)), inputs_{.importService = collaborators_.importService,
                                                        .prompts = collaborators_.prompts,
                                                        .mainExecutor = collaborators_.effects.mainExecutor} {}

// Asks the same lookup as commands does, so a yes here and a published command rest on the same
// conditions.
bool StoreExtensionStaticActionService::canOpenNativeView(const StoreExtensionCommandRequest& request) const {
    return staticContext::lookup(*collaborators_.importService, request).has_value();
}

void StoreExtensionStaticActionService::commands(const StoreExtensionCommandRequest& request,
                                                 StoreCompletion<std::optional<Commands>> completion) const {
    const auto found = staticContext::lookup(*collaborators_.importService, request);
    if (!found) {
        // The call itself succeeded; the empty optional says that this command has no static
        // action to publish here.
        completion(std::optional<Commands>());
        return;
    }
    completion(std::optional<Commands>(Commands{publishedCommand(request, *found)}));
}

std::vector<LauncherAction> StoreExtensionStaticActionService::actions(const LauncherCommand& command) const {
    const auto* request = staticActionRequest(command);
    if (!request) {
        return {};
    }
    const auto summary = request->context.find("summary");
    // Hands on the command's own execution action, so choosing this entry runs the very request
    // that was published, context included. The title depends on whether that context asks for an
    // input.
    return {LauncherAction::symbol(std::string(staticContext::runtimeID) + ":" + request->itemID + ":run",
                                   staticContext::actionTitle(*request),
                                   summary == request->context.end() ? request->displayName : summary->second,
                                   staticContext::symbolName(request->itemKind), LauncherKeyboardShortcut("Return"),
                                   command.execution().action, request->itemKind != "show-message")};
}

void StoreExtensionStaticActionService::run(const ExtensionRuntimeRequest& request,
                                            StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const {
    // Wraps the result for the outer completion once, so that each branch below, and the random
    // choice, can pass a plain optional result. The completion moves along with it, and each path
    // ends by handing it on or calling it.
    auto answer = [completion = std::move(completion)](std::optional<ExtensionRuntimeResult> result) mutable {
        completion(AsyncResult<std::optional<ExtensionRuntimeResult>>(std::move(result)));
    };
    // Nothing, rather than a failure, tells the caller that the request is not for this service.
    if (request.runtimeID != staticContext::runtimeID || request.action != "run") {
        answer(std::nullopt);
        return;
    }
    // Must come before the input is resolved: a random choice has a payload as its target and
    // reads its preference by itself, so the general path would treat either as the input text.
    if (request.itemKind == "random-choice") {
        StaticActionRandomChoice::run(request, inputs_, collaborators_.effects, collaborators_.randomIndex,
                                      std::move(answer));
        return;
    }
    // The answer may come after this call has returned, since a prompt waits for the user. The
    // callbacks therefore hold copies of the request, but they use the service through this, so it
    // has to stay alive until the answer arrives.
    inputs_.resolveInput(request,
                         [this, request, answer = std::move(answer)](std::optional<std::string> input) mutable {
                             if (!input) {
                                 answer(canceled(request));
                                 return;
                             }
                             // Consent is asked after the input, so a user who cancels the input
                             // never sees the confirmation.
                             inputs_.confirm(request, [this, request, input = std::move(*input),
                                                       answer = std::move(answer)](bool confirmed) mutable {
                                 if (!confirmed) {
                                     answer(canceled(request));
                                     return;
                                 }
                                 perform(request, input, std::move(answer));
                             });
                         });
}

void StoreExtensionStaticActionService::perform(const ExtensionRuntimeRequest& request, const std::string& input,
                                                RaycastStaticEffectRunner::Completion completion) const {
    const auto& kind = request.itemKind;
    const auto& effects = collaborators_.effects;
    // The shared effects get the first try, and true means the kind was taken and nothing more is
    // done here. The completion is not moved into this call, because after a false the branches
    // below still need it.
    if (effects.perform(kind, input, request.displayName, completion)) {
        return;
    }
    // The kinds from here on are those the shared effects did not take; an unknown one reaches the
    // last branch and is reported as a failure, so the caller is not left without an answer.
    if (kind == "show-message") {
        completion(RaycastStaticEffectRunner::headsUpMessage(input));
    } else if (kind == "show-in-finder") {
        effects.reveal(input, "Revealed " + input, std::move(completion));
    } else if (RaycastLocalStorageRuntimeHandler::handles(kind)) {
        collaborators_.localStorageHandler.run(kind, input, request, std::move(completion));
    } else {
        completion(RaycastStaticEffectRunner::message("Unsupported static Raycast action: " + kind, Phase::failure));
    }
}

} // namespace kestrovane
