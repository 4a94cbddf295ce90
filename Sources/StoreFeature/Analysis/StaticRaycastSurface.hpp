#pragma once

#include "KestrovaneCommandKit/CommandIconStyle.hpp"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// One action of a static list row or detail: what it does ("open-url",
// "copy-text", "open-detail", "open-commands", ...), on what, and how it is offered.
struct StaticRaycastItemAction {
    std::string kind{};
    std::string title{};
    std::string target{};
    std::optional<std::string> shortcut{};
    std::optional<std::string> detailMarkdown{};
    std::optional<std::string> pushedItemsJSON{}; // the rows an "open-commands" action opens

    bool operator==(const StaticRaycastItemAction&) const = default;
};

// One row of a static list; the first action is the row's default.
struct StaticRaycastItem {
    std::optional<std::string> sectionTitle{};
    std::string title{};
    std::optional<std::string> subtitle{};
    std::optional<std::string> accessoryText{};
    std::optional<CommandIconTint> accessoryTint{};
    std::optional<std::string> detailText{};
    std::optional<std::string> detailMetadataText{};
    std::optional<std::string> quickLookPath{};
    std::optional<std::string> quickLookName{};
    std::optional<std::string> iconPath{};
    std::optional<std::string> iconSystemImage{};
    std::optional<CommandIconTint> iconTint{};
    std::optional<std::vector<std::string>> keywords{};
    std::vector<StaticRaycastItemAction> actions{};

    bool operator==(const StaticRaycastItem&) const = default;
};

struct StaticRaycastDetail {
    std::string markdown{};
    std::string metadataText{}; // may be empty
    std::vector<StaticRaycastItemAction> actions{};

    bool operator==(const StaticRaycastDetail&) const = default;
};

struct StaticRaycastFormOption {
    std::string title{};
    std::string value{};

    bool operator==(const StaticRaycastFormOption&) const = default;
};

struct StaticRaycastFormField {
    std::string id{};
    std::string title{};
    std::string type{}; // "text" or "checkbox"
    std::string placeholder{};
    std::optional<std::string> defaultValue{};
    std::vector<StaticRaycastFormOption> options{}; // empty for free text

    bool operator==(const StaticRaycastFormField&) const = default;
};

// What submitting a static form does with the entered values.
struct StaticRaycastFormSubmit {
    std::string title{};
    std::string kind{};
    std::string fieldID{};                     // the input when no template applies
    std::vector<std::string> fieldIDs{};       // the fields the template draws on
    std::optional<std::string> templateText{}; // an empty template is present

    bool operator==(const StaticRaycastFormSubmit&) const = default;
};

struct StaticRaycastForm {
    std::vector<StaticRaycastFormField> fields{};
    StaticRaycastFormSubmit submit{};

    bool operator==(const StaticRaycastForm&) const = default;
};

// JSON of rows, actions, form fields and options. Absent optional members are
// left out; on reading, absent and null optional members are absent, and a
// missing or mistyped required member or an unknown tint fails the whole document.
[[nodiscard]] nlohmann::json encodedJson(const StaticRaycastItemAction& action);
[[nodiscard]] nlohmann::json encodedJson(const StaticRaycastItem& item);
[[nodiscard]] nlohmann::json encodedJson(const StaticRaycastFormOption& option);
[[nodiscard]] nlohmann::json encodedJson(const StaticRaycastFormField& field);

// Compact JSON arrays of whole lists, and their readers: none for a document
// that is not such a list.
[[nodiscard]] std::string encodedJsonText(const std::vector<StaticRaycastItem>& items);
[[nodiscard]] std::string encodedJsonText(const std::vector<StaticRaycastItemAction>& actions);
[[nodiscard]] std::string encodedJsonText(const std::vector<StaticRaycastFormField>& fields);
[[nodiscard]] std::optional<std::vector<StaticRaycastItem>> decodedStaticRaycastItems(std::string_view text);
[[nodiscard]] std::optional<std::vector<StaticRaycastItemAction>>
decodedStaticRaycastItemActions(std::string_view text);
[[nodiscard]] std::optional<std::vector<StaticRaycastFormField>> decodedStaticRaycastFormFields(std::string_view text);

} // namespace kestrovane
