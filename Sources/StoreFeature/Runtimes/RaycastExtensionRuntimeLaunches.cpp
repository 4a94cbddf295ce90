// What a JavaScript command asks of the launcher about its own extension: the
// subtitle it is listed with, the extension's settings page, and the launch of
// another of its commands, from a run or while its list loads.
#include "KestrovaneCommandKit/CommandScopeLaunch.hpp"
#include "KestrovaneCommandKit/CommandScopeMessage.hpp"
#include "KestrovaneShared/Text/NumberText.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeContext.hpp"
#include "StoreFeature/Runtimes/RaycastExtensionRuntimeService.hpp"
#include "StoreFeature/StoreErrors.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <ranges>
#include <utility>

namespace kestrovane {
namespace {

using Phase = CommandExecutionFeedback::Phase;

// Launches in a row (each command launching the next) before the chain is stopped.
constexpr std::int64_t maximumLaunchDepth = 8;

// Both optionals are checked here because launchFrom dereferences value and launch without looking
// again. A launch effect lacking either one is dropped, not reported.
bool isLaunch(const GenericJSEffect& effect) {
    return effect.kind == "launch-command" && effect.value && effect.launch;
}

// The depth travels between runs as text in the context. A missing, unreadable or negative value
// counts as 0, so such a run is the start of a chain.
std::int64_t launchDepth(const std::map<std::string, std::string>& context) {
    const auto text = ExtensionRuntimeContext::value(context, "launchDepth");
    return std::max<std::int64_t>(0, text ? parseInteger(*text).value_or(0) : 0);
}

// The row of the launched command, carrying how it was launched.
LauncherCommand launchedRow(const LauncherCommand& row, const StoreExtensionCommandRequest& launched) {
    // The request already in the row is the base, so context entries that the launch does not
    // mention survive. On a shared key the launch wins, through insert_or_assign. A row whose
    // action is of another type takes the launch request whole.
    const auto* listed = row.execution().action.as<StoreExtensionCommandRequest>();
    auto request = listed != nullptr ? *listed : launched;
    for (const auto& [key, value] : launched.context) {
        request.context.insert_or_assign(key, value);
    }
    auto execution = row.execution();
    execution.action = std::move(request);
    return row.withExecution(std::move(execution));
}

// What a list scope says beside its rows: the failure of a launch it asked for,
// else what a command it launched in the background said, as that command's run
// would show it, unless the list's own toast says more.
std::optional<CommandScopeMessage> scopeMessage(const AsyncResult<ExtensionRuntimeResult>& launched,
                                                const std::optional<GenericJSRuntimeResultMapper::EffectMessage>& own) {
    if (launched.failed()) {
        return CommandScopeMessage{launched.failure().message(), Phase::failure};
    }
    const auto& result = launched.value();
    // A success message from a launched command gives way to the list's own toast, while a failure
    // replaces it. With a toast "Loaded" and a background result "Synced", the list says "Loaded";
    // had the sync failed, its message would show instead.
    if (result.message && (result.feedbackPhase == Phase::failure || !own)) {
        return CommandScopeMessage{*result.message, result.feedbackPhase};
    }
    if (own) {
        return CommandScopeMessage{own->text, own->phase};
    }
    return std::nullopt;
}

} // namespace

RaycastExtensionRuntimeService::Start
RaycastExtensionRuntimeService::Start::of(const std::map<std::string, std::string>& context) {
    Start start{.arguments = RaycastExtensionRuntimeService::arguments(context),
                .launchContext = ExtensionRuntimeContext::value(context, "launchContextJSON")};
    // Without a launchType in the context, the default that Start declares stays in place.
    if (auto type = ExtensionRuntimeContext::value(context, "launchType")) {
        start.launchType = std::move(*type);
    }
    return start;
}

void RaycastExtensionRuntimeService::answerExtensionRequests(const std::vector<GenericJSEffect>& effects,
                                                             const Found& found) const {
    const auto& [summary, command] = found;
    for (const auto& effect : effects) {
        // Each handler is optional, and an effect whose handler is unset is passed over. The
        // subtitle value is handed on as it stands, even when the effect carries none.
        if (effect.kind == "command-metadata" && parts_->setCommandSubtitle) {
            parts_->setCommandSubtitle(summary.id, command.name, effect.value);
        } else if (effect.kind == "open-preferences" && parts_->showExtensionSettings) {
            // The settings page offers a command's own page only for a command with preferences.
            const bool commandPage = effect.value == "command" && !command.preferences.empty();
            // An empty name asks for the extension's page as a whole, which is also the answer
            // when the command page was asked for but the command has no preferences.
            parts_->showExtensionSettings(summary.id, commandPage ? std::optional(command.name) : std::nullopt);
        }
    }
}

void RaycastExtensionRuntimeService::launchRequested(ExtensionRuntimeResult result,
                                                     const std::vector<GenericJSEffect>& effects,
                                                     const std::map<std::string, std::string>& context,
                                                     const Found& found,
                                                     StoreCompletion<ExtensionRuntimeResult> completion) const {
    std::vector<GenericJSEffect> launches;
    std::ranges::copy_if(effects, std::back_inserter(launches), isLaunch);
    // A run that failed starts nothing further: its result goes back unchanged, so its failure
    // message is not replaced by that of a launched command.
    if (launches.empty() || result.feedbackPhase == Phase::failure) {
        completion(std::move(result));
        return;
    }
    const auto depth = launchDepth(context);
    // A run with no recorded depth counts as 0 and gives its launches depth 1. A run at depth 7
    // may still launch commands at depth 8, but a run at depth 8 that asks for a launch is refused
    // with this failure.
    if (depth >= maximumLaunchDepth) {
        completion(AsyncFailure("The commands of \"" + found.first.title +
                                "\" kept launching each other, so Kestrovane stopped them."));
        return;
    }
    // Every launch of one run gets the same depth, so a command that launches ten others in turn
    // does not reach the limit. Only nesting counts.
    launchFrom(std::move(result), std::move(launches), 0, depth + 1, found, std::move(completion));
}

void RaycastExtensionRuntimeService::scopeCommands(const GenericJSSnapshot& snapshot,
                                                   const std::map<std::string, std::string>& context,
                                                   const Found& found,
                                                   StoreCompletion<std::optional<Commands>> completion) const {
    const auto& [summary, command] = found;
    auto rows =
        parts_->javaScriptMapper.commandMapper.surfaceCommands(snapshot, summary.id, command.name, command.title);
    // The launches start from an empty result, so whatever message comes back belongs to a
    // launched command. The list's own toast is kept apart in own, which lets scopeMessage weigh
    // the two.
    launchRequested({}, snapshot.effects, context, found,
                    [rows = std::move(rows), own = GenericJSRuntimeResultMapper::lastMessageEffect(snapshot),
                     completion = std::move(completion)](AsyncResult<ExtensionRuntimeResult> launched) mutable {
                        // The message and the launch travel as extra rows behind the list's own. A
                        // failed launch becomes such a message row, so the list still appears
                        // instead of the whole load failing.
                        if (const auto message = scopeMessage(launched, own)) {
                            rows.push_back(message->carrier());
                        }
                        if (!launched.failed() && launched.value().launch) {
                            rows.push_back(CommandScopeLaunch{*launched.value().launch}.carrier());
                        }
                        completion(std::optional(std::move(rows)));
                    });
}

// Works through the launches one at a time: each call handles launches[next], and the callback
// built below calls this method again with next + 1. The result is handed along and gathers
// messages and the row to open. The first failure ends the sequence and takes the place of the
// result; later launches are not started, but background commands that ran before it are not
// undone.
void RaycastExtensionRuntimeService::launchFrom(ExtensionRuntimeResult result, std::vector<GenericJSEffect> launches,
                                                std::size_t next, std::int64_t depth, const Found& found,
                                                StoreCompletion<ExtensionRuntimeResult> completion) const {
    if (next == launches.size()) {
        if (result.launch) {
            // What the user sees next is the launched command, in the launcher.
            result.effects.erase(ExtensionRuntimeEffect::showHUD);
            result.effects.erase(ExtensionRuntimeEffect::dismissLauncher);
        }
        completion(std::move(result));
        return;
    }
    // Copies: the launches move on with the completion below.
    const auto name = *launches[next].value;
    const auto asked = *launches[next].launch;
    const auto& summary = found.first;
    // Each name is compared only if the caller gave one. An extension without an author compares
    // as an empty string, so asking for owner "ann" there is refused.
    if ((asked.extensionName && *asked.extensionName != summary.packageName) ||
        (asked.ownerOrAuthorName && *asked.ownerOrAuthorName != summary.author.value_or(""))) {
        completion(AsyncFailure("Kestrovane lets a command launch only the other commands of its own extension."));
        return;
    }
    const auto target = std::ranges::find(summary.commands, name, &StoreExtensionCommand::name);
    if (target == summary.commands.end()) {
        completion(AsyncFailure("\"" + summary.title + "\" has no command named \"" + name + "\" to launch."));
        return;
    }
    // Without this callback every command counts as enabled.
    if (parts_->isCommandEnabled && !parts_->isCommandEnabled(summary.id, target->name)) {
        completion(AsyncFailure::describing(std::make_exception_ptr(StoreCommandDisabledError(target->title))));
        return;
    }
    // Context values are strings, so the arguments are packed as JSON text. The launchDepth
    // written here is what launchDepth() reads when the launched command asks for launches of its
    // own.
    StoreExtensionCommandRequest launched{.importID = summary.id,
                                          .commandID = target->name,
                                          .context = {{"argumentsJSON", nlohmann::json(asked.arguments).dump()},
                                                      {"launchType", asked.type},
                                                      {"launchDepth", std::to_string(depth)}}};
    if (asked.context) {
        launched.context["launchContextJSON"] = *asked.context;
    }
    // The row stays empty when the callback is unset or has no row for the command. That stops a
    // foreground launch further down, while a background launch still goes ahead.
    auto row = parts_->importedCommandRow ? parts_->importedCommandRow(summary, *target) : std::nullopt;
    if (row) {
        row = launchedRow(*row, launched);
    }
    // A background command may answer after this call has returned, so the callback owns copies of
    // the service and found, and takes over the launches and the completion. From here on, every
    // outcome must go through then, since launches and completion have been moved from.
    auto then = [self = *this, launches = std::move(launches), next, depth, found,
                 completion = std::move(completion)](AsyncResult<ExtensionRuntimeResult> launchedResult) mutable {
        if (launchedResult.failed()) {
            completion(launchedResult.failure());
            return;
        }
        self.launchFrom(std::move(launchedResult.value()), std::move(launches), next + 1, depth, found,
                        std::move(completion));
    };
    if (asked.type == GenericJSRuntimeConfiguration::backgroundLaunch) {
        // A refusal is sent through then as a failure, so it ends the sequence just as a failed
        // run would.
        if (target->mode != "no-view") {
            then(AsyncFailure("\"" + target->title + "\" shows a view, so it cannot be launched in the background."));
            return;
        }
        launchInBackground(std::move(result), launched, std::move(row), std::move(then));
        return;
    }
    if (!row) {
        then(AsyncFailure("\"" + target->title + "\" cannot be opened from here."));
        return;
    }
    // The last command launched in the foreground is the one the user sees.
    result.launch = std::move(row);
    then(std::move(result));
}

// Asks commands() for the target's rows and, if the answer is a single no-view row, runs the
// request in it at once. The outcome is merged into the result of the launching run, and failures
// on either step go to the completion as they are.
void RaycastExtensionRuntimeService::launchInBackground(ExtensionRuntimeResult result,
                                                        const StoreExtensionCommandRequest& launched,
                                                        std::optional<LauncherCommand> row,
                                                        StoreCompletion<ExtensionRuntimeResult> completion) const {
    commands(launched, [self = *this, result = std::move(result), row = std::move(row),
                        completion = std::move(completion)](AsyncResult<std::optional<Commands>> listed) mutable {
        if (listed.failed()) {
            completion(listed.failure());
            return;
        }
        const auto& commands = listed.value();
        // The pointer refers into listed, so it is usable only while this callback runs. It is
        // null if there are no rows, more than one row, or a row whose action is of another type.
        const auto* noView = commands && commands->size() == 1U
                                 ? commands->front().execution().action.as<ExtensionRuntimeRequest>()
                                 : nullptr;
        if (noView == nullptr || noView->action != "execute-no-view") {
            // A command another runtime serves runs as the user would run it; without a
            // view, all it shows is its message.
            result.launch = std::move(row);
            completion(std::move(result));
            return;
        }
        self.run(*noView, [result = std::move(result), completion = std::move(completion)](
                              AsyncResult<std::optional<ExtensionRuntimeResult>> ran) mutable {
            if (ran.failed()) {
                completion(ran.failure());
                return;
            }
            if (const auto& launchedResult = ran.value()) {
                // The launched command's failure is the run's; its message shows when
                // the run has none of its own.
                if (launchedResult->feedbackPhase == Phase::failure || !result.message) {
                    result.message = launchedResult->message;
                    result.feedbackPhase = launchedResult->feedbackPhase;
                    if (launchedResult->effects.contains(ExtensionRuntimeEffect::showHUD)) {
                        result.effects.insert(ExtensionRuntimeEffect::showHUD);
                    }
                }
                // A foreground launch that an earlier step already chose is kept; otherwise the
                // row that the launched command itself asked to open is taken over.
                if (!result.launch) {
                    result.launch = launchedResult->launch;
                }
            }
            completion(std::move(result));
        });
    });
}

} // namespace kestrovane
