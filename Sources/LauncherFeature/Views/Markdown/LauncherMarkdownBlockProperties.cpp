#include "LauncherFeature/Views/Markdown/LauncherMarkdownBlockProperties.hpp"

#include "KestrovaneShared/Overloaded.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownPalette.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownTextDocument.hpp"

#include <QVariantList>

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
    return QStringLiteral("leading");
}

QVariantMap listProperties(const LauncherMarkdownList& list) {
    QVariantList items;
    for (const auto& item : list.items) {
        items.append(QVariantMap{
            {QStringLiteral("marker"),
             QString::fromStdString(LauncherMarkdownBlockMetrics::listMarkerText(item.marker))},
            {QStringLiteral("ordered"), std::holds_alternative<LauncherMarkdownListItem::Ordered>(item.marker)},
            {QStringLiteral("indentationLevel"), static_cast<int>(item.indentationLevel)},
            {QStringLiteral("content"), textValue(item.content)},
        });
    }
    return {{QStringLiteral("kind"), QStringLiteral("list")}, {QStringLiteral("items"), items}};
}

QVariantMap quoteProperties(const LauncherMarkdownQuote& quote) {
    QVariantList paragraphs;
    for (const auto& paragraph : quote.paragraphs) {
        paragraphs.append(textValue(paragraph.content));
    }
    return {{QStringLiteral("kind"), QStringLiteral("quote")}, {QStringLiteral("paragraphs"), paragraphs}};
}

QVariantMap codeProperties(const LauncherMarkdownCodeBlock& code) {
    const auto label = LauncherMarkdownBlockMetrics::codeLanguageLabel(code.language);
    return {{QStringLiteral("kind"), QStringLiteral("code")},
            {QStringLiteral("languageLabel"), label ? QString::fromStdString(*label) : QString()},
            {QStringLiteral("content"), textValue(LauncherMarkdownBlockMetrics::codeDisplayContent(code))}};
}

QVariantMap tableProperties(const LauncherMarkdownTable& table) {
    QVariantList alignments;
    for (const auto& column : table.columns) {
        alignments.append(alignmentName(column.alignment));
    }
    QVariantList rows;
    for (std::size_t position = 0; position < table.rows.size(); ++position) {
        const auto& row = table.rows[position];
        QVariantList cells;
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            const auto* content =
                LauncherMarkdownBlockMetrics::tableCellContent(row, static_cast<std::int64_t>(column));
            cells.append(textValue(content ? *content : LauncherMarkdownText()));
        }
        rows.append(QVariantMap{
            {QStringLiteral("isHeader"), row.isHeader},
            {QStringLiteral("backgroundOpacity"),
             LauncherMarkdownBlockMetrics::tableRowBackgroundOpacity(row, position)},
            {QStringLiteral("cells"), cells},
        });
    }
    return {{QStringLiteral("kind"), QStringLiteral("table")},
            {QStringLiteral("alignments"), alignments},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("minimumWidth"), LauncherMarkdownBlockMetrics::tableMinimumWidth(table.columns.size())}};
}

QVariantMap fontProperties(const LauncherMarkdownFont& font) {
    return {{QStringLiteral("size"), font.size},
            {QStringLiteral("bold"),
             font.weight == LauncherMarkdownFontWeight::bold || font.weight == LauncherMarkdownFontWeight::semibold}};
}

} // namespace

LauncherMarkdownAppearance markdownAppearance(int value) {
    switch (value) {
    case 1:
        return LauncherMarkdownAppearance::assistant;
    case 2:
        return LauncherMarkdownAppearance::workNarrative;
    default:
        return LauncherMarkdownAppearance::document;
    }
}

QVariantMap markdownBlockProperties(const LauncherMarkdownBlock& block) {
    return std::visit(Overloaded{
                          [](const LauncherMarkdownHeading& heading) {
                              return QVariantMap{{QStringLiteral("kind"), QStringLiteral("heading")},
                                                 {QStringLiteral("level"), static_cast<int>(heading.level)},
                                                 {QStringLiteral("content"), textValue(heading.content)}};
                          },
                          [](const LauncherMarkdownTextBlock& paragraph) {
                              return QVariantMap{{QStringLiteral("kind"), QStringLiteral("paragraph")},
                                                 {QStringLiteral("content"), textValue(paragraph.content)}};
                          },
                          [](const LauncherMarkdownList& list) { return listProperties(list); },
                          [](const LauncherMarkdownQuote& quote) { return quoteProperties(quote); },
                          [](const LauncherMarkdownCodeBlock& code) { return codeProperties(code); },
                          [](const LauncherMarkdownTable& table) { return tableProperties(table); },
                          [](const LauncherMarkdownDivider&) {
                              return QVariantMap{{QStringLiteral("kind"), QStringLiteral("divider")}};
                          },
                      },
                      block);
}

QVariantMap markdownStyleProperties(LauncherMarkdownAppearance appearance) {
    const auto style = LauncherMarkdownStyle::of(appearance);
    const auto palette = launcherMarkdownPalette();
    return {
        {QStringLiteral("listSpacing"), style.listSpacing},
        {QStringLiteral("listMarkerColumnWidth"), style.listMarkerColumnWidth},
        {QStringLiteral("listIndentPerLevel"), style.listIndentPerLevel},
        {QStringLiteral("listBullet"), fontProperties({style.listBulletSize, LauncherMarkdownFontWeight::bold})},
        {QStringLiteral("listNumber"), fontProperties({style.listNumberSize, LauncherMarkdownFontWeight::semibold})},
        {QStringLiteral("listMarkerColor"), palette.color(style.listMarkerColor)},
        {QStringLiteral("quoteBarColor"), palette.color(style.quoteBar.color, style.quoteBar.opacity)},
        {QStringLiteral("codeLanguageLabelSize"), style.codeLanguageLabelSize},
    };
}

} // namespace kestrovane
