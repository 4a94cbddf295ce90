#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "StoreFeature/Analysis/StaticRaycastSurface.hpp"
#include "StoreFeature/Runtimes/RuntimePromptClient.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// The one input text a static form's submit works on: a field's value, or the
// submit template filled with the values. Values the submission lacks are
// asked for, one prompt at a time. Keeps nothing between calls.
struct RaycastExtensionFormInputResolver {
    using Values = std::map<std::string, std::string>;

    RuntimePromptClient prompts;

    // Nothing when a needed value has no field to ask for or a prompt was cancelled.
    void resolvedInput(const ExtensionRuntimeRequest& request,
                       OnceCallable<void(std::optional<std::string>)> completion) const;
    // Asks for one field's value under the title.
    void prompt(const StaticRaycastFormField& field, const std::string& title,
                OnceCallable<void(std::optional<std::string>)> completion) const;

    [[nodiscard]] static std::vector<StaticRaycastFormField> formFields(const ExtensionRuntimeRequest& request);
    [[nodiscard]] static Values formValues(const ExtensionRuntimeRequest& request);
    // The question a field's prompt asks.
    [[nodiscard]] static RuntimePrompt promptFor(const StaticRaycastFormField& field, const std::string& title);
    // The field's value from the prompt's raw answer.
    [[nodiscard]] static std::string valueFromAnswer(const StaticRaycastFormField& field, const std::string& answer);
    [[nodiscard]] static std::optional<WallTime> parseDate(const std::optional<std::string>& text);
    [[nodiscard]] static std::optional<bool> checkboxValue(const std::optional<std::string>& text);
    // Placeholders such as "${values.name}", "${v['name']}" and "${v.tags.join(', ')}"
    // replaced by the values, inserted literally. A placeholder whose search fails
    // stays as it is.
    [[nodiscard]] static std::string renderTemplate(std::string_view templateText, const Values& values);
    // The non-blank lines, trimmed and joined; the value itself when none remains.
    [[nodiscard]] static std::string joinedLines(std::string_view value, std::string_view separator);
    // A JSON array text of strings as its elements, one per line; none for other texts.
    [[nodiscard]] static std::optional<std::string> linesOfJSONArray(std::string_view text);
};

} // namespace kestrovane
