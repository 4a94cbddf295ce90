/*
 * Decides which kind of block a run belongs to from the components around it, which come innermost
 * first. classify() asks for a table, then for a heading, code or divider, then a list, a quote
 * and a paragraph, and the first match wins. A paragraph in a list item within a quote is
 * therefore a list run. The helpers for the first three steps return nothing when they do not
 * apply, which passes the run on to the next step.
 */
#include "LauncherFeature/Markdown/LauncherMarkdownRunDescriptor.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

using Component = LauncherMarkdownPresentationComponent;
using ComponentKind = Component::Kind;
using Components = std::vector<Component>;

// Finds the innermost component of a kind. The pointer refers into the given vector and is valid
// only as long as that vector is unchanged.
const Component* first(const Components& components, ComponentKind kind) {
    const auto found = std::find_if(components.begin(), components.end(),
                                    [kind](const Component& component) { return component.kind == kind; });
    return found == components.end() ? nullptr : &*found;
}

// A table run needs the table, a cell and a row of either sort; if one is absent the later checks
// get their turn. A header row takes precedence over a body row.
std::optional<LauncherMarkdownRunDescriptor::Kind> tableKind(const Components& components) {
    const auto* table = first(components, ComponentKind::table);
    if (table == nullptr) {
        return std::nullopt;
    }
    const auto* cell = first(components, ComponentKind::tableCell);
    const auto* headerRow = first(components, ComponentKind::tableHeaderRow);
    const auto* row = first(components, ComponentKind::tableRow);
    if (cell == nullptr || (headerRow == nullptr && row == nullptr)) {
        return std::nullopt;
    }
    return LauncherMarkdownRunDescriptor::Table{.identity = table->identity,
                                                .columns = table->columns,
                                                .rowIdentity =
                                                    headerRow != nullptr ? headerRow->identity : row->identity,
                                                .isHeader = headerRow != nullptr,
                                                .columnIndex = cell->value};
}

// One pass over the components rather than one search per kind, so the innermost of the three
// wins. A heading inside a list item comes out as a heading, without the item's marker or
// indentation.
std::optional<LauncherMarkdownRunDescriptor::Kind> headingCodeOrDividerKind(const Components& components) {
    for (const auto& component : components) {
        switch (component.kind) {
        case ComponentKind::header:
            return LauncherMarkdownRunDescriptor::Heading{component.identity, component.value};
        case ComponentKind::codeBlock:
            return LauncherMarkdownRunDescriptor::Code{component.identity, component.language};
        case ComponentKind::thematicBreak:
            return LauncherMarkdownRunDescriptor::Divider{component.identity};
        default:
            break;
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> firstParagraphIdentity(const Components& components) {
    const auto* paragraph = first(components, ComponentKind::paragraph);
    return paragraph == nullptr ? std::nullopt : std::optional(paragraph->identity);
}

// Describes the innermost item. For a bullet item nested in a numbered one, the components are
// paragraph, item, unordered list, item, ordered list: the marker is the bullet, the identity is
// the ordered list's, and two enclosing lists give indentation level 1.
std::optional<LauncherMarkdownRunDescriptor::Kind> listKind(const Components& components) {
    const auto item = std::find_if(components.begin(), components.end(), [](const Component& component) {
        return component.kind == ComponentKind::listItem;
    });
    if (item == components.end()) {
        return std::nullopt;
    }
    const Component* ownList = nullptr;
    const Component* outermostList = nullptr;
    std::int64_t enclosingLists = 0;
    for (auto component = std::next(item); component != components.end(); ++component) {
        if (component->kind == ComponentKind::orderedList || component->kind == ComponentKind::unorderedList) {
            // Set once, by the list nearest to the item, while outermostList is overwritten at
            // each list and ends on the last.
            ownList = ownList == nullptr ? &*component : ownList;
            outermostList = &*component;
            ++enclosingLists;
        }
    }
    if (ownList == nullptr) {
        return std::nullopt;
    }
    LauncherMarkdownListItem::Marker marker = LauncherMarkdownListItem::Unordered{};
    if (ownList->kind == ComponentKind::orderedList) {
        // The item's value is already its final number, so the list's start must not be added
        // again.
        marker = LauncherMarkdownListItem::Ordered{item->value};
    }
    return LauncherMarkdownRunDescriptor::List{.identity = outermostList->identity,
                                               .itemIdentity = item->identity,
                                               .paragraphIdentity = firstParagraphIdentity(components),
                                               .marker = marker,
                                               .indentationLevel = enclosingLists - 1};
}

LauncherMarkdownRunDescriptor::Kind classify(const Components& components) {
    if (auto kind = tableKind(components)) {
        return *std::move(kind);
    }
    if (auto kind = headingCodeOrDividerKind(components)) {
        return *std::move(kind);
    }
    if (auto kind = listKind(components)) {
        return *std::move(kind);
    }
    if (const auto* quote = first(components, ComponentKind::blockQuote)) {
        // Text directly in a quote has no paragraph, so the quote's own identity takes that place.
        return LauncherMarkdownRunDescriptor::Quote{quote->identity,
                                                    firstParagraphIdentity(components).value_or(quote->identity)};
    }
    if (const auto* paragraph = first(components, ComponentKind::paragraph)) {
        return LauncherMarkdownRunDescriptor::Paragraph{paragraph->identity};
    }
    // Reached when no component matches, as for a run with no components at all.
    return LauncherMarkdownRunDescriptor::Fallback{};
}

} // namespace

LauncherMarkdownRunDescriptor::LauncherMarkdownRunDescriptor(const Components& components)
    : kind(classify(components)) {}

} // namespace kestrovane
