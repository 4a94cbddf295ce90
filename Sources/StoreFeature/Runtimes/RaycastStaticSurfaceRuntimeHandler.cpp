/*
 * Builds the palette for a static surface command and carries out the requests those palette
 * entries hold. Each entry is a complete request with its own context, so a run needs nothing
 * remembered from the listing. A run is chosen first by runtime id, then by item kind, and for
 * item actions and forms by the action kind, where the shared effect runner is asked before the
 * kinds handled here. Results go through a completion that can be called once, so each path must
 * either call it or hand it on.
 */
#include "StoreFeature/Runtimes/RaycastStaticSurfaceRuntimeHandler.hpp"

#include "StoreFeature/Runtimes/ExtensionRuntimeContext.hpp"
#include "StoreFeature/Runtimes/RaycastStaticEffectRunner.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceContextCodec.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfacePresentations.hpp"

#include <array>
#include <exception>
#include <memory>
#include <utility>

namespace kestrovane {
namespace {

using Phase = CommandExecutionFeedback::Phase;
using SurfaceCompletion = OnceCallable<void(std::optional<ExtensionRuntimeResult>)>;

ExtensionRuntimeResult headsUpMessage(std::string text) {
    return RaycastStaticEffectRunner::headsUpMessage(std::move(text));
}

ExtensionRuntimeResult detailResult(std::string text, CommandDetailDocument document) {
    return ExtensionRuntimeResult{.message = std::move(text),
                                  .presentation = ExtensionRuntimePresentation::Detail{std::move(document)}};
}

LauncherKeyboardShortcut returnKey() {
    return LauncherKeyboardShortcut("Return");
}

// Built anew for each run from copies of the handler's clients.
RaycastStaticEffectRunner effectRunner(const RaycastStaticSurfaceRuntimeHandler& handler) {
    return {.textPasteboard = handler.textPasteboard, .effects = handler.effects};
}

void submitForm(const RaycastStaticSurfaceRuntimeHandler& handler, const ExtensionRuntimeRequest& request,
                SurfaceCompletion completion) {
    // The handler and the request are captured by copy because the input may arrive after this
    // call has returned. The lambda is mutable since it gives away the completion it owns.
    handler.formInputResolver.resolvedInput(request, [handler, request, completion = std::move(completion)](
                                                         std::optional<std::string> value) mutable {
        // No value means the user canceled, which is reported without the failure phase. An empty
        // text is still a value and is submitted.
        if (!value) {
            completion(RaycastStaticEffectRunner::message("Canceled " + request.displayName));
            return;
        }
        const auto kind = ExtensionRuntimeContext::valueOr(request, "submitKind");
        const auto effects = effectRunner(handler);
        // The completion is passed without a move because it is needed again below when the runner
        // does not take the kind. A true result means the runner answers, so calling the
        // completion here as well would use it twice.
        if (effects.perform(kind, *value, request.displayName, completion)) {
            return;
        }
        if (kind == "show-message") {
            completion(headsUpMessage(*value));
        } else if (kind == "show-in-finder") {
            effects.reveal(*value, "Revealed " + *value, std::move(completion));
        } else {
            // The kind comes from the imported form, so one that nobody handles is named in a
            // failure instead of being dropped.
            completion(RaycastStaticEffectRunner::message("Unsupported static form action: " + kind, Phase::failure));
        }
    });
}

// Expects a context bound to the action being run: target and actionTitle describe that one
// action, while request.action names its kind.
void runItemAction(const RaycastStaticSurfaceRuntimeHandler& handler, const ExtensionRuntimeRequest& request,
                   SurfaceCompletion completion) {
    const auto& kind = request.action;
    const auto target = ExtensionRuntimeContext::valueOr(request, "target");
    // The display name is the row's title; it stands in when the context has no action title.
    const auto title = ExtensionRuntimeContext::valueOr(request, "actionTitle", request.displayName);
    const auto effects = effectRunner(handler);
    // The same contract as for forms: true means the runner has taken over the answer, false
    // leaves the completion usable for the branches below.
    if (effects.perform(kind, target, request.displayName, completion)) {
        return;
    }
    if (kind == "show-in-finder") {
        // An empty target is still passed on as it is; only the success message falls back to the
        // row's name.
        effects.reveal(target, "Revealed " + (target.empty() ? request.displayName : target), std::move(completion));
    } else if (kind == "quick-look") {
        // Calling an empty std::function throws std::bad_function_call, so a client without a
        // preview is answered with a failure first.
        if (!handler.effects.quickLook) {
            completion(RaycastStaticEffectRunner::message("There is no desktop to preview " + target + " with.",
                                                          Phase::failure));
            return;
        }
        // The target is copied into the answer because the preview may report back after this
        // function has returned. A failure text is used as the message; no text means the preview
        // was shown.
        handler.effects.quickLook(
            target, [target, completion = std::move(completion)](std::optional<std::string> failure) mutable {
                completion(failure ? RaycastStaticEffectRunner::message(std::move(*failure), Phase::failure)
                                   : RaycastStaticEffectRunner::message("Previewing " + target));
            });
    } else if (kind == "show-message") {
        completion(headsUpMessage(target.empty() ? request.displayName : target));
    } else if (kind == "open-detail") {
        // Shows the action's own markdown, not the row's detail, which has its separate palette
        // entry.
        completion(detailResult("Opened " + title, RaycastStaticSurfacePresentations::actionDetail(request, title)));
    } else if (kind == "open-commands") {
        // The rows come from the pushedItemsJSON that bindAction set for this action and replace
        // nothing in the request. If it holds no readable rows, the scope is empty.
        completion(
            ExtensionRuntimeResult{.message = "Opened " + title,
                                   .presentation = ExtensionRuntimePresentation::Scope{
                                       RaycastStaticSurfacePresentations::pushedCommands(request, handler.runtimeID)}});
    } else {
        completion(RaycastStaticEffectRunner::message("Unsupported static item action: " + kind, Phase::failure));
    }
}

} // namespace

// Nothing means the command is not this handler's to list, because it holds another kind of
// request, belongs to another runtime or has an unlisted item kind. For rows and details the list
// is never empty, since the detail entry is added at the end.
std::optional<std::vector<LauncherAction>>
RaycastStaticSurfaceRuntimeHandler::actions(const LauncherCommand& command) const {
    const auto* request = command.execution().action.as<ExtensionRuntimeRequest>();
    if (!request || request->runtimeID != runtimeID) {
        return std::nullopt;
    }
    const auto prefix = runtimeID + ":";
    // A form has the submit entry only, which repeats the command's own action, so Return in the
    // palette does the same as running the command.
    if (request->itemKind == "static-form") {
        return std::vector{LauncherAction::symbol(
            prefix + request->itemID + ":submit",
            ExtensionRuntimeContext::valueOr(*request, "submitTitle", "Submit Form"), request->displayName,
            "checkmark.circle", returnKey(), command.execution().action, false)};
    }
    // "static-item-action" belongs here because a pushed row with actions is itself such a
    // request, and its palette must still offer the row's full list.
    if (request->itemKind != "static-item" && request->itemKind != "static-detail" &&
        request->itemKind != "static-item-action") {
        return std::nullopt;
    }
    const auto itemActions = RaycastStaticSurfaceContextCodec::actions(*request);
    std::vector<LauncherAction> actions;
    for (std::size_t index = 0; index < itemActions.size(); ++index) {
        const auto& itemAction = itemActions[index];
        auto shortcut = itemAction.shortcut ? LauncherKeyboardShortcut::parse(*itemAction.shortcut) : std::nullopt;
        // The first action gets Return when it names no shortcut or one that does not parse. A
        // valid shortcut of its own is kept, and Return is then given to no other entry by
        // default.
        if (!shortcut && index == 0) {
            shortcut = returnKey();
        }
        // A fresh copy for each action, since binding changes it. The request's context may
        // already be bound to the first action, and bindAction clears what the next one lacks.
        auto context = request->context;
        RaycastStaticSurfaceContextCodec::bindAction(context, itemAction);
        // The index in the id keeps two actions of the same kind apart: two "copy-text" actions of
        // row "a" end in "a:copy-text:0" and "a:copy-text:1".
        actions.push_back(
            LauncherAction::symbol(prefix + request->itemID + ":" + itemAction.kind + ":" + std::to_string(index),
                                   itemAction.title, itemAction.target, symbolOfKind(itemAction.kind), shortcut,
                                   CommandAction(ExtensionRuntimeRequest{.runtimeID = request->runtimeID,
                                                                         .itemKind = "static-item-action",
                                                                         .itemID = request->itemID,
                                                                         .displayName = request->displayName,
                                                                         .action = itemAction.kind,
                                                                         .context = std::move(context)}),
                                   itemAction.kind == "open-url" || itemAction.kind == "open-target"));
    }
    // Added after the row's actions, and given Return only when there are none, so that it does
    // not compete with the first action. The kind is read from detailItemKind because the
    // request's own kind may be "static-item-action", which would run the action again instead of
    // opening the detail.
    actions.push_back(LauncherAction::symbol(
        prefix + request->itemKind + ":" + request->itemID + ":open", "Open Native Detail", request->displayName,
        "doc.text.magnifyingglass", itemActions.empty() ? std::optional(returnKey()) : std::nullopt,
        CommandAction(ExtensionRuntimeRequest{
            .runtimeID = request->runtimeID,
            .itemKind = ExtensionRuntimeContext::valueOr(*request, "detailItemKind", "static-item"),
            .itemID = request->itemID,
            .displayName = request->displayName,
            .action = "open",
            .context = request->context}),
        false));
    return actions;
}

// Answers with nothing for a foreign runtime id or an unknown kind, which differs from a failure
// message: it says the request was not handled here. The runtime id is checked first, as the item
// kinds alone do not tell whose request it is.
void RaycastStaticSurfaceRuntimeHandler::run(const ExtensionRuntimeRequest& request,
                                             SurfaceCompletion completion) const {
    if (request.runtimeID != runtimeID) {
        completion(std::nullopt);
    } else if (request.itemKind == "static-item") {
        completion(
            detailResult("Opened " + request.displayName, RaycastStaticSurfacePresentations::itemDetail(request)));
    } else if (request.itemKind == "static-detail") {
        completion(detailResult("Opened " + request.displayName, RaycastStaticSurfacePresentations::detail(request)));
    } else if (request.itemKind == "static-form") {
        // From here the completion belongs to the helper, which may call it after this method has
        // returned.
        submitForm(*this, request, std::move(completion));
    } else if (request.itemKind == "static-item-action") {
        runItemAction(*this, request, std::move(completion));
    } else {
        completion(std::nullopt);
    }
}

std::string RaycastStaticSurfaceRuntimeHandler::symbolOfKind(const std::string& kind) {
    // The array size is written out, so it has to change along with the entries.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> symbols = {{
        {"open-url", "arrow.up.right.square"},
        {"open-target", "arrow.up.right.square"},
        {"copy-text", "doc.on.doc"},
        {"paste-text", "doc.on.clipboard"},
        {"show-in-finder", "folder"},
        {"show-message", "text.bubble"},
        {"quick-look", "eye"},
        {"open-detail", "doc.text.magnifyingglass"},
        {"open-commands", "list.bullet.rectangle"},
        {"trash-item", "trash"},
    }};
    for (const auto& [name, symbol] : symbols) {
        if (kind == name) {
            return std::string(symbol);
        }
    }
    // Kinds outside the table still get a symbol, so an unsupported action stays listed and its
    // run reports the problem.
    return "bolt.fill";
}

} // namespace kestrovane
