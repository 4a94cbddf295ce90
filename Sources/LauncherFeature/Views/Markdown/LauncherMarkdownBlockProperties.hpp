#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownAppearance.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownBlock.hpp"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The appearance a QML view names by its number: 0 document, 1 assistant,
// 2 work narrative; any other number reads as document.
[[nodiscard]] LauncherMarkdownAppearance markdownAppearance(int value);

// One item of a markdown list: its marker, its level and its text.
struct MarkdownListItemValue {
    Q_GADGET
    QML_VALUE_TYPE(markdownListItemValue)
    Q_PROPERTY(QString marker MEMBER marker)
    Q_PROPERTY(bool ordered MEMBER ordered)
    Q_PROPERTY(int indentationLevel MEMBER indentationLevel)
    // A LauncherMarkdownText.
    Q_PROPERTY(QVariant content MEMBER content)

public:
    QString marker{};
    bool ordered = false;
    int indentationLevel = 0;
    QVariant content{};

    friend bool operator==(const MarkdownListItemValue&, const MarkdownListItemValue&) = default;
};

// One row of a markdown table.
struct MarkdownTableRowValue {
    Q_GADGET
    QML_VALUE_TYPE(markdownTableRowValue)
    Q_PROPERTY(bool isHeader MEMBER isHeader)
    Q_PROPERTY(double backgroundOpacity MEMBER backgroundOpacity)
    // One LauncherMarkdownText per column.
    Q_PROPERTY(QVariantList cells MEMBER cells)

public:
    bool isHeader = false;
    double backgroundOpacity = 0;
    QVariantList cells{};

    friend bool operator==(const MarkdownTableRowValue&, const MarkdownTableRowValue&) = default;
};

// One block as its QML view reads it: its kind and that kind's values, its texts as
// LauncherMarkdownText.
struct MarkdownBlockValue {
    Q_GADGET
    QML_VALUE_TYPE(markdownBlockValue)
    // "heading", "paragraph", "list", "quote", "code", "table" or "divider".
    Q_PROPERTY(QString kind MEMBER kind)
    // A heading's level.
    Q_PROPERTY(int level MEMBER level)
    // A heading's, a paragraph's or a code block's text.
    Q_PROPERTY(QVariant content MEMBER content)
    Q_PROPERTY(QList<kestrovane::MarkdownListItemValue> items MEMBER items)
    // A quote's paragraphs.
    Q_PROPERTY(QVariantList paragraphs MEMBER paragraphs)
    // A code block's language, empty for none.
    Q_PROPERTY(QString languageLabel MEMBER languageLabel)
    // A table's columns: "leading", "center" or "trailing".
    Q_PROPERTY(QStringList alignments MEMBER alignments)
    Q_PROPERTY(QList<kestrovane::MarkdownTableRowValue> rows MEMBER rows)
    Q_PROPERTY(double minimumWidth MEMBER minimumWidth)

public:
    QString kind{};
    int level = 0;
    QVariant content{};
    QList<MarkdownListItemValue> items{};
    QVariantList paragraphs{};
    QString languageLabel{};
    QStringList alignments{};
    QList<MarkdownTableRowValue> rows{};
    double minimumWidth = 0;

    friend bool operator==(const MarkdownBlockValue&, const MarkdownBlockValue&) = default;
};

[[nodiscard]] MarkdownBlockValue markdownBlockProperties(const LauncherMarkdownBlock& block);

// A font of the list markers.
struct MarkdownFontValue {
    Q_GADGET
    QML_VALUE_TYPE(markdownFontValue)
    Q_PROPERTY(double size MEMBER size)
    Q_PROPERTY(bool bold MEMBER bold)

public:
    double size = 0;
    bool bold = false;

    friend bool operator==(const MarkdownFontValue&, const MarkdownFontValue&) = default;
};

// The sizes, colours and spacings of one appearance, its colours resolved.
struct MarkdownStyleValue {
    Q_GADGET
    QML_VALUE_TYPE(markdownStyleValue)
    Q_PROPERTY(double listSpacing MEMBER listSpacing)
    Q_PROPERTY(double listMarkerColumnWidth MEMBER listMarkerColumnWidth)
    Q_PROPERTY(double listIndentPerLevel MEMBER listIndentPerLevel)
    Q_PROPERTY(kestrovane::MarkdownFontValue listBullet MEMBER listBullet)
    Q_PROPERTY(kestrovane::MarkdownFontValue listNumber MEMBER listNumber)
    Q_PROPERTY(QColor listMarkerColor MEMBER listMarkerColor)
    Q_PROPERTY(QColor quoteBarColor MEMBER quoteBarColor)
    Q_PROPERTY(double codeLanguageLabelSize MEMBER codeLanguageLabelSize)

public:
    double listSpacing = 0;
    double listMarkerColumnWidth = 0;
    double listIndentPerLevel = 0;
    MarkdownFontValue listBullet{};
    MarkdownFontValue listNumber{};
    QColor listMarkerColor{};
    QColor quoteBarColor{};
    double codeLanguageLabelSize = 0;

    friend bool operator==(const MarkdownStyleValue&, const MarkdownStyleValue&) = default;
};

[[nodiscard]] MarkdownStyleValue markdownStyleProperties(LauncherMarkdownAppearance appearance);

} // namespace kestrovane
