/*
 * Builds metadata rows so that their list of values can be drawn on its own, names the row styles,
 * and hashes rows and whole detail documents.
 */
#include "KestrovaneCommandKit/CommandDetailDocument.hpp"

namespace kestrovane {

CommandDetailMetadataItem::CommandDetailMetadataItem(std::string title, std::string value,
                                                     std::vector<std::string> values, Style style,
                                                     std::optional<LauncherCommandIcon> icon,
                                                     std::optional<CommandIconTint> tint,
                                                     std::optional<std::string> target)
    : title(std::move(title)), value(std::move(value)), values(std::move(values)), style(style), icon(std::move(icon)),
      tint(tint), target(std::move(target)) {
    // The parameters share the members' names and have already been moved from, so `this->` is
    // needed to read the stored text. A value "3" with no list becomes {"3"}; a given list {"a",
    // "b"} stays as it is, and an empty value adds nothing. This runs only at construction, so
    // code that assigns `value` later must keep `values` in step.
    if (this->values.empty() && !this->value.empty()) {
        this->values.push_back(this->value);
    }
}

std::string_view name(CommandDetailMetadataItem::Style style) {
    switch (style) {
    case CommandDetailMetadataItem::Style::text:
        return "text";
    case CommandDetailMetadataItem::Style::tag:
        return "tag";
    case CommandDetailMetadataItem::Style::code:
        return "code";
    case CommandDetailMetadataItem::Style::link:
        return "link";
    case CommandDetailMetadataItem::Style::separator:
        return "separator";
    }
    return {};
}

} // namespace kestrovane

using kestrovane::hashing::of;

std::size_t std::hash<kestrovane::CommandDetailMetadataItem>::operator()(
    const kestrovane::CommandDetailMetadataItem& value) const noexcept {
    return of(value.title, value.value, value.values, value.style, value.icon, value.tint, value.target);
}

std::size_t std::hash<kestrovane::CommandDetailDocument>::operator()(
    const kestrovane::CommandDetailDocument& value) const noexcept {
    // Takes in every field that equality compares, not just the id, so a loading document and its
    // finished form count as different values.
    return of(value.id, value.title, value.subtitle, value.text, value.contentText, value.metadata, value.systemImage,
              value.imagePath, value.isLoading, value.actions);
}
