/*
 * Converts parsed markdown blocks and an appearance into the plain values that QML views read.
 * `markdownBlockProperties` picks a converter by the block's type, and the converter fills in the
 * fields of that kind while the others keep their defaults, so a reader has to look at `kind`
 * first. Texts travel as LauncherMarkdownText inside a QVariant, not as strings, so their runs and
 * links are still there when they are drawn. Style colours are resolved against the palette as it
 * is at the time of the call.
 */
#include "LauncherFeature/Views/Markdown/LauncherMarkdownBlockProperties.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownPalette.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownTextDocument.hpp"

namespace kestrovane {
namespace {

QVariant textValue(const LauncherMarkdownText& text) {
    return QVariant::fromValue(text);
}

QString alignmentName(LauncherMarkdownTable::Column::Alignment alignment) {
    switch (alignment) {
    case LauncherMarkdownTable::Column::Alignment::leading:
        return QStringLiteral("leading");
    case LauncherMarkdownTable::Column::Alignment::center:
        return QStringLiteral("center");
    case LauncherMarkdownTable::Column::Alignment::trailing:
        return QStringLiteral("trailing");
    }
    // Reached only by a value outside the enumerators. With no default label above, a compiler can
    // warn when a new alignment is left out.
    return QStringLiteral("leading");
}

MarkdownBlockValue listProperties(const LauncherMarkdownList& list) {
    MarkdownBlockValue block{.kind = QStringLiteral("list")};
    // Items form one flat sequence; nesting survives only as each item's indentation level.
    // `ordered` lets a reader tell a number from a bullet without parsing the marker text.
    for (const auto& item : list.items) {
        block.items.append({
            .marker = QString::fromStdString(LauncherMarkdownBlockMetrics::listMarkerText(item.marker)),
            .ordered = std::holds_alternative<LauncherMarkdownListItem::Ordered>(item.marker),
            .indentationLevel = static_cast<int>(item.indentationLevel),
            .content = textValue(item.content),
        });
    }
    return block;
}

MarkdownBlockValue quoteProperties(const LauncherMarkdownQuote& quote) {
    MarkdownBlockValue block{.kind = QStringLiteral("quote")};
    for (const auto& paragraph : quote.paragraphs) {
        block.paragraphs.append(textValue(paragraph.content));
    }
    return block;
}

MarkdownBlockValue codeProperties(const LauncherMarkdownCodeBlock& code) {
    // A missing label becomes an empty string, since the QML value has no optional.
    const auto label = LauncherMarkdownBlockMetrics::codeLanguageLabel(code.language);
    return {.kind = QStringLiteral("code"),
            .content = textValue(LauncherMarkdownBlockMetrics::codeDisplayContent(code)),
            .languageLabel = label ? QString::fromStdString(*label) : QString()};
}

MarkdownBlockValue tableProperties(const LauncherMarkdownTable& table) {
    MarkdownBlockValue block{.kind = QStringLiteral("table"),
                             .minimumWidth = LauncherMarkdownBlockMetrics::tableMinimumWidth(table.columns.size())};
    for (const auto& column : table.columns) {
        block.alignments.append(alignmentName(column.alignment));
    }
    // `position` counts header rows too, so with one header on top the first body row has position
    // 1 when its background is chosen.
    for (std::size_t position = 0; position < table.rows.size(); ++position) {
        const auto& row = table.rows[position];
        MarkdownTableRowValue shown{.isHeader = row.isHeader,
                                    .backgroundOpacity =
                                        LauncherMarkdownBlockMetrics::tableRowBackgroundOpacity(row, position)};
        // Walks the table's columns, not the row's own cells, so `cells` and `alignments` have the
        // same length and share an index. In a table of three columns, a row with no content for
        // the last one still gets three cells, the third an empty text.
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            const auto* content =
                LauncherMarkdownBlockMetrics::tableCellContent(row, static_cast<std::int64_t>(column));
            shown.cells.append(textValue(content ? *content : LauncherMarkdownText()));
        }
        block.rows.append(shown);
    }
    return block;
}

MarkdownFontValue fontProperties(const LauncherMarkdownFont& font) {
    // QML gets a mere flag, so semibold and bold become the same, and regular and medium both read
    // as not bold.
    return {.size = font.size,
            .bold =
                font.weight == LauncherMarkdownFontWeight::bold || font.weight == LauncherMarkdownFontWeight::semibold};
}

} // namespace

LauncherMarkdownAppearance markdownAppearance(int value) {
    // The numbers are a contract with QML. Spelling them out instead of casting keeps them stable
    // if the enumerators are reordered.
    switch (value) {
    case 1:
        return LauncherMarkdownAppearance::assistant;
    case 2:
        return LauncherMarkdownAppearance::workNarrative;
    default:
        return LauncherMarkdownAppearance::document;
    }
}

MarkdownBlockValue markdownBlockProperties(const LauncherMarkdownBlock& block) {
    // There is no catch-all case, so a block type added to the variant needs its own converter
    // here before this compiles.
    return std::visit(
        Overloaded{
            [](const LauncherMarkdownHeading& heading) {
                return MarkdownBlockValue{.kind = QStringLiteral("heading"),
                                          .level = static_cast<int>(heading.level),
                                          .content = textValue(heading.content)};
            },
            [](const LauncherMarkdownTextBlock& paragraph) {
                return MarkdownBlockValue{.kind = QStringLiteral("paragraph"), .content = textValue(paragraph.content)};
            },
            [](const LauncherMarkdownList& list) { return listProperties(list); },
            [](const LauncherMarkdownQuote& quote) { return quoteProperties(quote); },
            [](const LauncherMarkdownCodeBlock& code) { return codeProperties(code); },
            [](const LauncherMarkdownTable& table) { return tableProperties(table); },
            [](const LauncherMarkdownDivider&) { return MarkdownBlockValue{.kind = QStringLiteral("divider")}; },
        },
        block);
}

MarkdownStyleValue markdownStyleProperties(LauncherMarkdownAppearance appearance) {
    const auto style = LauncherMarkdownStyle::of(appearance);
    const auto palette = launcherMarkdownPalette();
    return {
        .listSpacing = style.listSpacing,
        .listMarkerColumnWidth = style.listMarkerColumnWidth,
        .listIndentPerLevel = style.listIndentPerLevel,
        .listBullet = fontProperties({style.listBulletSize, LauncherMarkdownFontWeight::bold}),
        .listNumber = fontProperties({style.listNumberSize, LauncherMarkdownFontWeight::semibold}),
        .listMarkerColor = palette.color(style.listMarkerColor),
        .quoteBarColor = palette.color(style.quoteBar.color, style.quoteBar.opacity),
        .codeLanguageLabelSize = style.codeLanguageLabelSize,
    };
}

} // namespace kestrovane
