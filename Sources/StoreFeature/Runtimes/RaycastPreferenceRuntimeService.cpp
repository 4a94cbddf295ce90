#include "StoreFeature/Runtimes/RaycastPreferenceRuntimeService.hpp"

#include "StoreFeature/Import/RaycastExtensionImportService.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeContext.hpp"
#include "StoreFeature/Runtimes/RaycastStaticEffectRunner.hpp"

#include <nlohmann/json.hpp>

namespace kestrovane {
namespace {

constexpr std::string_view itemKind = "import-preferences";
constexpr std::string_view editAction = "edit";
constexpr std::string_view preferenceKeyPrefix = "preference.";
// Submitted JSON texts longer than this are not parsed.
constexpr std::size_t largestSubmissionBytes = 262'144;

// The values of a submitted JSON object: texts as they are, true and false and
// numbers as their text; other values are not submitted.
std::optional<RaycastPreferenceValues> submittedJSONValues(const std::string& text) {
    if (text.size() > largestSubmissionBytes) {
        return std::nullopt;
    }
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    RaycastPreferenceValues values;
    for (const auto& [name, value] : document.items()) {
        if (value.is_string()) {
            values[name] = value.get<std::string>();
        } else if (value.is_boolean()) {
            values[name] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            values[name] = value.dump();
        }
    }
    return values;
}

RaycastPreferenceValues submission(const ExtensionRuntimeRequest& request) {
    auto json = ExtensionRuntimeContext::value(request, "formValuesJSON");
    if (!json) {
        json = ExtensionRuntimeContext::value(request, "preferenceValuesJSON");
    }
    if (json) {
        if (auto values = submittedJSONValues(*json)) {
            return *values;
        }
    }
    RaycastPreferenceValues values;
    for (const auto& [key, value] : request.context) {
        if (key.starts_with(preferenceKeyPrefix)) {
            values[key.substr(preferenceKeyPrefix.size())] = value;
        }
    }
    return values;
}

CommandFormFieldKind fieldKind(const StoreExtensionPreference& preference) {
    if (preference.type == "checkbox") {
        return CommandFormFieldKind::checkbox;
    }
    if (preference.type == "password" || preference.type == "securefield") {
        return CommandFormFieldKind::secureText;
    }
    if (preference.type == "dropdown" && preference.options && !preference.options->empty()) {
        return CommandFormFieldKind::dropdown;
    }
    return CommandFormFieldKind::text;
}

CommandFormField field(const StoreExtensionPreference& preference, const RaycastPreferenceValues& stored) {
    std::string startingValue;
    if (const auto found = stored.find(preference.name); found != stored.end()) {
        startingValue = found->second;
    } else if (preference.defaultValue) {
        startingValue = *preference.defaultValue;
    } else if (preference.type == "checkbox") {
        startingValue = "false";
    }
    std::vector<CommandFormOption> options;
    for (const auto& option : preference.options.value_or(std::vector<StoreExtensionArgumentOption>())) {
        options.push_back({.title = option.title, .value = option.value});
    }
    return {
        .id = preference.name,
        .title = preference.displayTitle(),
        .kind = fieldKind(preference),
        .placeholder = preference.placeholder.value_or(preference.description.value_or(preference.displayTitle())),
        .defaultValue = std::move(startingValue),
        .options = std::move(options),
    };
}

CommandFormDocument preferencesForm(const StoreInstalledExtension& extension, const std::string& importID,
                                    const std::vector<StoreExtensionPreference>& preferences,
                                    const RaycastPreferenceValues& stored) {
    std::vector<CommandFormField> fields;
    for (const auto& preference : preferences) {
        fields.push_back(field(preference, stored));
    }
    return {
        .id = "raycast-preferences:" + importID,
        .title = extension.title,
        .description = "Configure imported Raycast preferences.",
        .fields = std::move(fields),
        .submitTitle = "Save Preferences",
        .systemImage = "slider.horizontal.3",
        .submitAction =
            CommandAction(ExtensionRuntimeRequest{.runtimeID = std::string(RaycastPreferenceRuntimeService::runtimeID),
                                                  .itemKind = std::string(itemKind),
                                                  .itemID = importID,
                                                  .displayName = extension.title,
                                                  .action = std::string(editAction),
                                                  .context = {{"importID", importID}}}),
    };
}

} // namespace

RaycastPreferenceRuntimeService::RaycastPreferenceRuntimeService(
    std::shared_ptr<const RaycastExtensionImportService> importService)
    : importService_(std::move(importService)) {}

bool RaycastPreferenceRuntimeService::canOpenNativeView(const StoreExtensionCommandRequest&) const {
    return false;
}

void RaycastPreferenceRuntimeService::commands(const StoreExtensionCommandRequest&,
                                               StoreCompletion<std::optional<Commands>> completion) const {
    completion(std::optional<Commands>());
}

std::vector<LauncherAction> RaycastPreferenceRuntimeService::actions(const LauncherCommand&) const {
    return {};
}

void RaycastPreferenceRuntimeService::run(const ExtensionRuntimeRequest& request,
                                          StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const {
    std::optional<ExtensionRuntimeResult> result;
    try {
        result = answer(request);
    } catch (const std::exception&) {
        completion(AsyncFailure::describing(std::current_exception()));
        return;
    }
    completion(std::move(result));
}

std::optional<ExtensionRuntimeResult>
RaycastPreferenceRuntimeService::answer(const ExtensionRuntimeRequest& request) const {
    if (request.runtimeID != runtimeID || request.itemKind != itemKind || request.action != editAction) {
        return std::nullopt;
    }
    const auto importID = ExtensionRuntimeContext::value(request, "importID").value_or(request.itemID);
    const auto extension = importService_->loadImportedSummary(importID);
    if (!extension) {
        return RaycastStaticEffectRunner::message("Raycast import not found: " + importID,
                                                  CommandExecutionFeedback::Phase::failure);
    }
    const auto preferences = importService_->preferences(*extension);
    if (preferences.empty()) {
        return RaycastStaticEffectRunner::message("No Raycast preferences for " + extension->title,
                                                  CommandExecutionFeedback::Phase::success);
    }
    auto stored = importService_->preferenceValues(importID);
    const auto submitted = submission(request);
    if (submitted.empty()) {
        return ExtensionRuntimeResult{.presentation = ExtensionRuntimePresentation::Form{
                                          preferencesForm(*extension, importID, preferences, stored)}};
    }
    for (const auto& [name, value] : submitted) {
        stored[name] = value;
    }
    importService_->writePreferenceValues(stored, importID);
    return ExtensionRuntimeResult{
        .message = "Updated Raycast preferences for " + extension->title,
        .effects = {ExtensionRuntimeEffect::dismissLauncher, ExtensionRuntimeEffect::showHUD}};
}

} // namespace kestrovane
