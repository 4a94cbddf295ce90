/*
 * Steps in for an imported command whose required preferences are not all set, and also serves the
 * form that edits an import's preferences. Opening such a command gives one row whose action is an
 * ask request; running that request shows a form, and submitting the form sends the same request
 * back with values. These are saved, and the command's own row is then handed on as the launch,
 * with the launch context it was first opened with. The ask request carries that context
 * throughout, while what is missing is worked out afresh from the import service at each step.
 */
#include "StoreFeature/Runtimes/RaycastPreferenceRuntimeService.hpp"

#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeContext.hpp"
#include "StoreFeature/Runtimes/RaycastExtensionRuntimeService.hpp"
#include "StoreFeature/Runtimes/RaycastPreferenceForms.hpp"
#include "StoreFeature/Runtimes/RaycastRequiredPreferences.hpp"
#include "StoreFeature/Runtimes/RaycastStaticEffectRunner.hpp"

#include <algorithm>

namespace kestrovane {

// What a waiting command needs for its row and form, held as copies of the import service's
// answers. `missing` has at least one entry, because `waiting` gives none otherwise.
struct RaycastPreferenceRuntimeService::Waiting {
    StoreInstalledExtension extension;
    StoreExtensionCommand command;
    RaycastPreferenceValues stored;
    std::vector<StoreExtensionPreference> missing;
};

namespace {

using Phase = CommandExecutionFeedback::Phase;

// This kind covers the preferences of a whole import, `commandKind` only those that one command
// still lacks. `answer` matches kind and action together.
constexpr std::string_view editKind = "import-preferences";
constexpr std::string_view editAction = "edit";
constexpr std::string_view commandKind = "command-preferences";
constexpr auto preferencesSymbol = "slider.horizontal.3";
// Where the request of a waiting command keeps where to set what is missing.
constexpr auto sentenceKey = "missingPreferences";

// The submit action is an edit request for the same import, so the submitted form comes back to
// `answerEdit`, which saves when it finds values and shows this form when it finds none.
CommandFormDocument preferencesForm(const StoreInstalledExtension& extension, const std::string& importID,
                                    const std::vector<StoreExtensionPreference>& preferences,
                                    const RaycastPreferenceValues& stored) {
    std::vector<CommandFormField> fields;
    for (const auto& preference : preferences) {
        fields.push_back(RaycastPreferenceForms::field(preference, stored));
    }
    return {
        .id = "raycast-preferences:" + importID,
        .title = extension.title,
        .description = "Configure imported Raycast preferences.",
        .fields = std::move(fields),
        .submitTitle = "Save Preferences",
        .systemImage = preferencesSymbol,
        .submitAction =
            CommandAction(ExtensionRuntimeRequest{.runtimeID = std::string(RaycastPreferenceRuntimeService::runtimeID),
                                                  .itemKind = std::string(editKind),
                                                  .itemID = importID,
                                                  .displayName = extension.title,
                                                  .action = std::string(editAction),
                                                  .context = {{"importID", importID}}}),
    };
}

std::string missingSentence(const StoreExtensionCommand& command,
                            const std::vector<StoreExtensionPreference>& missing) {
    return "Set " + RaycastRequiredPreferences::titles(missing) + " to run " + command.title + ".";
}

// The request that asks for a waiting command's preferences. It carries how the
// command was started, so that the command starts so once they are saved.
ExtensionRuntimeRequest askRequest(const std::string& importID, const StoreExtensionCommand& command,
                                   const std::map<std::string, std::string>& startedWith, const std::string& sentence) {
    ExtensionRuntimeRequest ask{.runtimeID = std::string(RaycastPreferenceRuntimeService::runtimeID),
                                .itemKind = std::string(commandKind),
                                .itemID = command.name,
                                .displayName = command.title,
                                .action = std::string(RaycastRequiredPreferences::askAction),
                                .context = {{"importID", importID}, {sentenceKey, sentence}}};
    // Copies only the launch keys that the opening request had. A key left out here stays absent
    // from the ask request, and `startedRow` then keeps what the command's row holds for it.
    for (const auto* key : RaycastExtensionRuntimeService::launchContextKeys) {
        if (const auto value = ExtensionRuntimeContext::value(startedWith, key)) {
            ask.context.emplace(key, *value);
        }
    }
    return ask;
}

LauncherCommand askRow(const ExtensionRuntimeRequest& ask, const StoreInstalledExtension& extension,
                       const StoreExtensionCommand& command, const std::vector<StoreExtensionPreference>& missing) {
    // For the extension "notes" and the command "search" the id ends in ":notes:search", so each
    // waiting command has a row id of its own.
    const auto id = ask.runtimeID + ":" + extension.id + ":" + command.name;
    return {LauncherCommandIdentity(id, CommandCategory::extensions, std::nullopt, std::nullopt, id),
            {.title = command.title,
             .subtitle = "Needs " + RaycastRequiredPreferences::titles(missing),
             .icon = {.systemImage = preferencesSymbol},
             .accessory = {.text = "Preferences"}},
            LauncherCommandContent(),
            std::nullopt,
            LauncherCommandSearchMetadata({extension.title, "preferences"}, 1),
            {CommandAction(ask), false}};
}

// The fields of the preferences a command waits for, starting at what was last
// submitted; after a submission, a field still blank says it is required.
CommandFormDocument askForm(const ExtensionRuntimeRequest& ask, const StoreExtensionCommand& command,
                            const std::vector<StoreExtensionPreference>& missing, const RaycastPreferenceValues& values,
                            bool submitted) {
    std::vector<CommandFormField> fields;
    for (const auto& preference : missing) {
        auto field = RaycastPreferenceForms::field(preference, values);
        // After a submission the caller passes only the preferences that are still missing, so
        // each field built here gets the error.
        if (submitted) {
            field.error = "Required";
        }
        fields.push_back(std::move(field));
    }
    // The ask request itself is the submit action, which brings the import, the command and the
    // launch context back with the entered values.
    return {
        .id = ask.runtimeID + ":" + ExtensionRuntimeContext::valueOr(ask, "importID") + ":" + command.name,
        .title = command.title,
        .description = missingSentence(command, missing),
        .fields = std::move(fields),
        .submitTitle = "Save and Run",
        .systemImage = preferencesSymbol,
        .submitAction = CommandAction(ask),
    };
}

// The command's row, started as the waiting request says.
std::optional<LauncherCommand> startedRow(std::optional<LauncherCommand> row, const ExtensionRuntimeRequest& ask) {
    // A missing row and a row that does something other than open an extension command both end in
    // none, as neither has a request to put the launch context into.
    const auto* listed = row ? row->execution().action.as<StoreExtensionCommandRequest>() : nullptr;
    if (listed == nullptr) {
        return std::nullopt;
    }
    auto request = *listed;
    for (const auto* key : RaycastExtensionRuntimeService::launchContextKeys) {
        if (const auto value = ExtensionRuntimeContext::value(ask, key)) {
            // The waiting request's values replace those of the listed row. If the row has one
            // "launchType" and the request another, the request's is used.
            request.context.insert_or_assign(key, *value);
        }
    }
    // Only the action is exchanged in the copy; the row's other execution settings stay as they
    // were.
    auto execution = row->execution();
    execution.action = std::move(request);
    return row->withExecution(std::move(execution));
}

} // namespace

// The import service must be set, since it is used without a check. The row function may be empty;
// saving then works, but no command is launched afterwards.
RaycastPreferenceRuntimeService::RaycastPreferenceRuntimeService(
    std::shared_ptr<const RaycastExtensionImportService> importService, CommandRow commandRow)
    : importService_(std::move(importService)), commandRow_(std::move(commandRow)) {}

// Gives a value only when the import loads, has the named command, the command can run here and at
// least one required preference is missing. Callers can't tell the other cases apart from none, so
// `answerAsk` looks the import up again to do so.
std::optional<RaycastPreferenceRuntimeService::Waiting>
RaycastPreferenceRuntimeService::waiting(const std::string& importID, const std::string& commandID) const {
    auto extension = importService_->loadImportedSummary(importID);
    if (!extension) {
        return std::nullopt;
    }
    const auto command = std::ranges::find(extension->commands, commandID, &StoreExtensionCommand::name);
    // A command that cannot run here says so rather than ask for what it would run with.
    if (command == extension->commands.end() || RaycastCommandBlocks::reason(*command)) {
        return std::nullopt;
    }
    auto stored = importService_->preferenceValues(importID);
    auto missing = RaycastRequiredPreferences::missing(*extension, *command, stored);
    if (missing.empty()) {
        return std::nullopt;
    }
    // `command` points into `extension`, so the command is copied out before the extension is
    // moved.
    auto found = *command;
    return Waiting{.extension = std::move(*extension),
                   .command = std::move(found),
                   .stored = std::move(stored),
                   .missing = std::move(missing)};
}

bool RaycastPreferenceRuntimeService::canOpenNativeView(const StoreExtensionCommandRequest& request) const {
    // Looks the state up anew, so the answer changes as soon as the preferences are saved;
    // `commands` does its own lookup for the same reason.
    return waiting(request.importID, request.commandID).has_value();
}

void RaycastPreferenceRuntimeService::commands(const StoreExtensionCommandRequest& request,
                                               StoreCompletion<std::optional<Commands>> completion) const {
    const auto found = waiting(request.importID, request.commandID);
    if (!found) {
        // None, as opposed to an empty list of rows, says that there is nothing to ask for this
        // command.
        completion(std::optional<Commands>());
        return;
    }
    // This sentence names the place in Settings and travels in the request for
    // `missingPreferencesSentence` to read back. The form shows the shorter one from
    // `missingSentence`, since the values can be entered right there.
    const auto ask = askRequest(request.importID, found->command, request.context,
                                "Set " + RaycastRequiredPreferences::titles(found->missing) + " for " +
                                    found->command.title + " in Settings, under " + found->extension.title + ".");
    completion(std::optional(Commands{askRow(ask, found->extension, found->command, found->missing)}));
}

std::vector<LauncherAction> RaycastPreferenceRuntimeService::actions(const LauncherCommand&) const {
    return {};
}

void RaycastPreferenceRuntimeService::run(const ExtensionRuntimeRequest& request,
                                          StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const {
    // The result is built inside the try block but delivered after it, so an exception thrown by
    // the completion is not caught here and answered a second time.
    std::optional<ExtensionRuntimeResult> result;
    try {
        result = answer(request);
    } catch (const std::exception&) {
        completion(AsyncFailure::describing(std::current_exception()));
        return;
    }
    completion(std::move(result));
}

// Recognises a waiting row by its action, an ask request of this runtime, and gives the sentence
// stored in it. Other rows, edit requests included, give none.
std::optional<std::string> RaycastPreferenceRuntimeService::missingPreferencesSentence(const LauncherCommand& row) {
    const auto* request = row.execution().action.as<ExtensionRuntimeRequest>();
    if (request == nullptr || request->runtimeID != runtimeID ||
        request->action != RaycastRequiredPreferences::askAction) {
        return std::nullopt;
    }
    return ExtensionRuntimeContext::value(*request, sentenceKey);
}

// None means the request is not for this service: another runtime, or a pair of kind and action it
// does not know. Failures the user should read come back as results instead.
std::optional<ExtensionRuntimeResult>
RaycastPreferenceRuntimeService::answer(const ExtensionRuntimeRequest& request) const {
    if (request.runtimeID != runtimeID) {
        return std::nullopt;
    }
    if (request.itemKind == editKind && request.action == editAction) {
        return answerEdit(request);
    }
    if (request.itemKind == commandKind && request.action == RaycastRequiredPreferences::askAction) {
        return answerAsk(request);
    }
    return std::nullopt;
}

// Serves both halves of editing: without submitted values it shows the form, with them it saves
// and dismisses the launcher.
ExtensionRuntimeResult RaycastPreferenceRuntimeService::answerEdit(const ExtensionRuntimeRequest& request) const {
    // The item ID stands in when the context names no import; the form's own submit action sets
    // both to the same ID.
    const auto importID = ExtensionRuntimeContext::value(request, "importID").value_or(request.itemID);
    const auto extension = importService_->loadImportedSummary(importID);
    if (!extension) {
        return RaycastStaticEffectRunner::message("Raycast import not found: " + importID, Phase::failure);
    }
    const auto preferences = importService_->preferences(*extension);
    if (preferences.empty()) {
        return RaycastStaticEffectRunner::message("No Raycast preferences for " + extension->title, Phase::success);
    }
    auto stored = importService_->preferenceValues(importID);
    const auto submitted = RaycastPreferenceForms::submission(request);
    // An empty submission can't be told from a first opening, so it shows the form and writes
    // nothing.
    if (submitted.empty()) {
        return ExtensionRuntimeResult{.presentation = ExtensionRuntimePresentation::Form{
                                          preferencesForm(*extension, importID, preferences, stored)}};
    }
    // Lays the submission over the stored values, because the whole map is written back. With a=1
    // and b=2 stored, submitting b=3 writes a=1 and b=3.
    for (const auto& [name, value] : submitted) {
        stored[name] = value;
    }
    importService_->writePreferenceValues(stored, importID);
    return ExtensionRuntimeResult{
        .message = "Updated Raycast preferences for " + extension->title,
        .effects = {ExtensionRuntimeEffect::dismissLauncher, ExtensionRuntimeEffect::showHUD}};
}

// Works from the preferences missing now, not from those missing when the request was made, so
// values set in between are not asked for again. The outcome is the form, the form again with
// errors, or the launch of the command.
ExtensionRuntimeResult RaycastPreferenceRuntimeService::answerAsk(const ExtensionRuntimeRequest& request) const {
    const auto importID = ExtensionRuntimeContext::valueOr(request, "importID");
    const auto found = waiting(importID, request.itemID);
    if (!found) {
        // Set meanwhile, in Settings: nothing is left to ask, the command runs.
        if (const auto extension = importService_->loadImportedSummary(importID)) {
            const auto command = std::ranges::find(extension->commands, request.itemID, &StoreExtensionCommand::name);
            if (command != extension->commands.end()) {
                // No message goes along, since this request saved nothing.
                return started(*extension, *command, request, std::nullopt);
            }
        }
        return RaycastStaticEffectRunner::message("Raycast import not found: " + importID, Phase::failure);
    }
    const auto submitted = RaycastPreferenceForms::submission(request);
    if (submitted.empty()) {
        return ExtensionRuntimeResult{.presentation = ExtensionRuntimePresentation::Form{
                                          askForm(request, found->command, found->missing, found->stored, false)}};
    }
    auto values = found->stored;
    // Takes only the preferences still being asked for; other submitted names are ignored, so this
    // form can't overwrite a value that is already set.
    for (const auto& preference : found->missing) {
        if (const auto value = submitted.find(preference.name); value != submitted.end()) {
            values[preference.name] = value->second;
        }
    }
    // Saved before the check, so a partly filled form keeps its progress. With two preferences
    // missing and one filled in, that one is stored and the next form asks only for the other.
    importService_->writePreferenceValues(values, importID);
    // Judged by the merged values with the same rule that made the command wait, so a blank entry
    // leads back to the form rather than to a launch.
    const auto stillMissing = RaycastRequiredPreferences::missing(found->extension, found->command, values);
    if (!stillMissing.empty()) {
        return ExtensionRuntimeResult{.presentation = ExtensionRuntimePresentation::Form{
                                          askForm(request, found->command, stillMissing, values, true)}};
    }
    return started(found->extension, found->command, request,
                   "Updated Raycast preferences for " + found->extension.title);
}

// Hands the command on through the result's launch instead of running it here. Without a row
// function, or when the row can't be started, the result carries only the message.
ExtensionRuntimeResult RaycastPreferenceRuntimeService::started(const StoreInstalledExtension& extension,
                                                                const StoreExtensionCommand& command,
                                                                const ExtensionRuntimeRequest& ask,
                                                                std::optional<std::string> message) const {
    ExtensionRuntimeResult result{.message = std::move(message)};
    if (commandRow_) {
        result.launch = startedRow(commandRow_(extension, command), ask);
    }
    return result;
}

} // namespace kestrovane
