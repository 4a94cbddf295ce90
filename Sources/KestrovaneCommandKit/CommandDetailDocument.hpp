#pragma once

#include "KestrovaneCommandKit/CommandIconStyle.hpp"
#include "KestrovaneCommandKit/EnumNames.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommandPresentation.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// One row of a detail document's metadata column.
struct CommandDetailMetadataItem {
    enum class Style {
        text,
        tag,
        code,
        link,
        separator,
    };

    std::string title{};
    std::string value{};
    // Never empty when `value` is not, so views may draw from `values` alone.
    std::vector<std::string> values{};
    Style style = Style::text;
    std::optional<LauncherCommandIcon> icon{};
    std::optional<CommandIconTint> tint{};
    std::optional<std::string> target{}; // what a link row opens

    // An empty `values` with a non-empty `value` stores the one-element list of `value`.
    CommandDetailMetadataItem(std::string title, std::string value, std::vector<std::string> values, Style style,
                              std::optional<LauncherCommandIcon> icon = std::nullopt,
                              std::optional<CommandIconTint> tint = std::nullopt,
                              std::optional<std::string> target = std::nullopt);

    bool operator==(const CommandDetailMetadataItem&) const = default;
};

template <> struct EnumCases<CommandDetailMetadataItem::Style> {
    static constexpr std::array all = {CommandDetailMetadataItem::Style::text, CommandDetailMetadataItem::Style::tag,
                                       CommandDetailMetadataItem::Style::code, CommandDetailMetadataItem::Style::link,
                                       CommandDetailMetadataItem::Style::separator};
};

[[nodiscard]] std::string_view name(CommandDetailMetadataItem::Style style);

// A markdown body with a metadata column and actions, shown inside the launcher
// panel; identified by `id`.
struct CommandDetailDocument {
    std::string id{};
    std::string title{};
    std::string subtitle{};
    std::string text{}; // markdown
    // The plain text behind a body generated around it (the raw message a
    // failure document wraps in a code block).
    std::optional<std::string> contentText{};
    std::vector<CommandDetailMetadataItem> metadata{};
    std::string systemImage{};
    std::optional<std::string> imagePath{};
    bool isLoading = false;
    std::vector<LauncherAction> actions{};

    bool operator==(const CommandDetailDocument&) const = default;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::CommandDetailMetadataItem)
KESTROVANE_DECLARE_HASH(kestrovane::CommandDetailDocument)
