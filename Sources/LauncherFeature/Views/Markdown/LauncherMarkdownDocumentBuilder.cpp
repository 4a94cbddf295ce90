/*
 * Writes styled markdown text into a QTextDocument and supplies the looks for headings, body,
 * quotes, code and table cells. `build` turns a look into a base character format, splits the
 * content into link icons and text, and inserts these in order through one cursor. Each text run
 * starts from the base format and adds its own emphasis, link or code styling. Icons are
 * registered as resources of the document under a name that the inserted image refers to.
 */
#include "LauncherFeature/Views/Markdown/LauncherMarkdownDocumentBuilder.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownInlineText.hpp"

#include <QFontDatabase>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>

namespace kestrovane::LauncherMarkdownDocumentBuilder {
namespace {

// Qt's font points are 1/72 inch at 96 logical pixels per inch; ours are logical pixels.
constexpr double qtPointsPerPixel = 72.0 / 96.0;
const QChar noBreakSpace(0x00A0);

QFont::Weight qtWeight(LauncherMarkdownFontWeight weight) {
    switch (weight) {
    case LauncherMarkdownFontWeight::regular:
        return QFont::Normal;
    case LauncherMarkdownFontWeight::medium:
        return QFont::Medium;
    case LauncherMarkdownFontWeight::semibold:
        return QFont::DemiBold;
    case LauncherMarkdownFontWeight::bold:
        return QFont::Bold;
    }
    return QFont::Normal;
}

// Line breaks inside a paragraph stay inside its one text block.
QString displayText(const std::string& text) {
    auto display = QString::fromStdString(text);
    // QTextCursor turns a plain newline into a new block, which would break the text apart; a line
    // separator only breaks the line.
    display.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return display;
}

QTextCharFormat baseFormat(const LauncherMarkdownTextLook& look, const LauncherMarkdownPalette& palette) {
    QTextCharFormat format;
    format.setFont(font(look.font, look.monospaced));
    // Has to follow `setFont`, which overwrites the italic setting along with the rest of the
    // font.
    format.setFontItalic(look.italic);
    format.setForeground(palette.color(look.color));
    return format;
}

// `base` is the look's own format; a plain run shares it without copying its font.
QTextCharFormat runFormat(const LauncherMarkdownTextRun& run, bool drawsLinksInTextColour, const QTextCharFormat& base,
                          const LauncherMarkdownTextLook& look, const LauncherMarkdownPalette& palette) {
    auto format = base;
    const auto intent = run.attributes.intent;
    if (contains(intent, InlinePresentationIntent::emphasized)) {
        format.setFontItalic(true);
    }
    if (contains(intent, InlinePresentationIntent::stronglyEmphasized)) {
        format.setFontWeight(QFont::Bold);
    }
    if (contains(intent, InlinePresentationIntent::strikethrough)) {
        format.setFontStrikeOut(true);
    }
    if (run.attributes.link) {
        // The anchor is set even when the link is drawn in the text colour; only the accent and
        // the underline are left out then.
        format.setAnchor(true);
        format.setAnchorHref(QString::fromStdString(*run.attributes.link));
        if (!drawsLinksInTextColour) {
            format.setForeground(palette.accent);
            format.setFontUnderline(true);
        }
    }
    // Comes last because it replaces the font and the foreground. Italic is saved and put back
    // around `setFont`, and a link inside code keeps its anchor but takes the primary colour.
    if (contains(intent, InlinePresentationIntent::code)) {
        const auto italic = format.fontItalic();
        format.setFont(
            font({LauncherMarkdownInlineText::inlineCodeFontSize(look.font.size), LauncherMarkdownFontWeight::medium},
                 true));
        format.setFontItalic(italic);
        format.setForeground(palette.primary);
        format.setBackground(
            palette.color(LauncherMarkdownColor::primary, LauncherMarkdownInlineText::inlineCodeBackgroundOpacity));
    }
    return format;
}

// Uses the image as a mask: SourceIn keeps its transparency and replaces its colours, so a
// half-transparent pixel becomes half-transparent `color`. The conversion ensures an alpha channel
// to work with.
QImage tinted(QImage image, const QColor& color) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

// An icon with its resource name. A null image means there is nothing to draw.
struct IconImage {
    QString name;
    QImage image;
};

IconImage symbolImage(const QString& name, const QColor& color, int side, const LauncherMarkdownIconImages& icons) {
    const auto image = icons.symbol(name, side);
    if (image.isNull()) {
        return {};
    }
    // Colour and size are part of the name, so two tints of one symbol don't overwrite each other
    // in a document. A symbol "folder" in opaque red at side 14 is named
    // kestrovane-symbol:folder/#ffff0000/14.
    return {QStringLiteral("kestrovane-symbol:%1/%2/%3").arg(name, color.name(QColor::HexArgb)).arg(side),
            tinted(image, color)};
}

IconImage linkIconImage(const LauncherMarkdownLinkIcon& icon, int side, const LauncherMarkdownPalette& palette,
                        const LauncherMarkdownIconImages& icons) {
    return std::visit(
        Overloaded{
            [&](const LauncherMarkdownLinkIcon::System& system) {
                return symbolImage(QString::fromStdString(system.name), palette.primary, side, icons);
            },
            [&](const LauncherMarkdownLinkIcon::Remote& remote) {
                const auto loaded = icons.remote.find(remote.url);
                // Until the remote icon is loaded, its fallback symbol stands in, tinted with the
                // accent colour. A loaded icon keeps its own colours.
                if (loaded == icons.remote.end()) {
                    return symbolImage(QString::fromStdString(remote.fallbackSystemName), palette.accent, side, icons);
                }
                // Percent-encoding keeps the address's own separators from being parsed as parts
                // of this name: "a/b" becomes "a%2Fb".
                return IconImage{QStringLiteral("kestrovane-remote-icon:") +
                                     QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(remote.url))),
                                 loaded->second};
            },
        },
        icon.icon);
}

void insertLinkIcon(QTextCursor& cursor, const LauncherMarkdownLinkIcon& icon, const QTextCharFormat& base,
                    const LauncherMarkdownTextLook& look, const LauncherMarkdownPalette& palette,
                    const LauncherMarkdownIconImages& icons) {
    // The icon is as tall as the font size, rounded to whole pixels: 14.4 gives 14 and 14.5 gives
    // 15.
    const int side = static_cast<int>(std::lround(look.font.size));
    const auto image = linkIconImage(icon, side, palette, icons);
    // Without an image the space is left out as well, so the link's text starts where it would
    // without icons.
    if (image.image.isNull()) {
        return;
    }
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(image.name), image.image);
    QTextImageFormat format;
    format.setName(image.name);
    // Converts pixels to logical size: an image 32 pixels wide with a ratio of 2 takes up 16.
    format.setWidth(image.image.width() / image.image.devicePixelRatio());
    format.setHeight(image.image.height() / image.image.devicePixelRatio());
    format.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    cursor.insertImage(format);
    // The explicit base format keeps the space from taking on the image's format, and it carries
    // no link anchor.
    cursor.insertText(QString(noBreakSpace), base);
}

} // namespace

void build(QTextDocument& document, const LauncherMarkdownText& content, const LauncherMarkdownTextLook& look,
           const LauncherMarkdownPalette& palette, const LauncherMarkdownIconImages& icons) {
    // Built text is read-only: no undo history to record.
    document.setUndoRedoEnabled(false);
    // Either way one empty block remains, which is formatted below.
    if (!document.isEmpty()) {
        document.clear();
    }
    const auto base = baseFormat(look, palette);
    document.setDefaultFont(base.font());
    QTextCursor cursor(&document);
    // One edit: the document settles its structure once, not after every run.
    cursor.beginEditBlock();
    QTextBlockFormat block;
    // This is extra distance between lines, not a total line height. Setting it once is enough
    // because `displayText` keeps newlines inside this block.
    block.setLineHeight(look.lineSpacing, QTextBlockFormat::LineDistanceHeight);
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(base);
    // The cursor moves past whatever it inserts, so the order of the segments is the order in the
    // document.
    for (const auto& segment : LauncherMarkdownInlineText::segments(content, look.showsRichLinkIcons)) {
        std::visit(Overloaded{
                       [&](const LauncherMarkdownInlineTextSegment::LinkIcon& icon) {
                           insertLinkIcon(cursor, icon.icon, base, look, palette, icons);
                       },
                       [&](const LauncherMarkdownInlineTextSegment::Text& text) {
                           for (const auto& run : text.piece.runs()) {
                               cursor.insertText(displayText(run.text),
                                                 runFormat(run, text.drawsLinksInTextColour, base, look, palette));
                           }
                       },
                   },
                   segment.segment);
    }
    // Must pair with `beginEditBlock`; layout updates are held back until this call.
    cursor.endEditBlock();
}

QFont font(const LauncherMarkdownFont& font, bool monospaced) {
    // Asked once: the platform theme answers slowly and the answer does not change.
    static const QFont fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont result = monospaced ? fixedFont : QFont();
    // Sizes come in as logical pixels: 16 becomes 12 points, which Qt draws as 16 pixels at 96 per
    // inch.
    result.setPointSizeF(font.size * qtPointsPerPixel);
    result.setWeight(qtWeight(font.weight));
    return result;
}

// Rich link icons stay off here, as they do for code and table cells; the body and quote looks
// follow the style's flag.
LauncherMarkdownTextLook headingLook(const LauncherMarkdownStyle& style, std::int64_t level) {
    return {.font = style.headingFont(level), .color = style.headingColor, .lineSpacing = style.headingLineSpacing};
}

LauncherMarkdownTextLook bodyLook(const LauncherMarkdownStyle& style) {
    return {.font = {style.bodySize, LauncherMarkdownFontWeight::regular},
            .color = style.bodyColor,
            .lineSpacing = style.bodyLineSpacing,
            .showsRichLinkIcons = style.showsRichLinkIcons};
}

// Differs from the body look in its italic, colour and line spacing; the font size is the same.
LauncherMarkdownTextLook quoteLook(const LauncherMarkdownStyle& style) {
    return {.font = {style.bodySize, LauncherMarkdownFontWeight::regular},
            .italic = true,
            .color = style.quoteColor,
            .lineSpacing = style.quoteLineSpacing,
            .showsRichLinkIcons = style.showsRichLinkIcons};
}

// Only the size depends on the appearance; weight, colour and line spacing are fixed.
LauncherMarkdownTextLook codeLook(const LauncherMarkdownStyle& style) {
    return {.font = {style.codeTextSize, LauncherMarkdownFontWeight::medium},
            .monospaced = true,
            .color = LauncherMarkdownColor::secondary,
            .lineSpacing = LauncherMarkdownBlockMetrics::codeLineSpacing};
}

// Takes no style, so table cells look alike in every appearance. Line spacing keeps its default of
// 0.
LauncherMarkdownTextLook tableCellLook(bool isHeader) {
    return {.font = {LauncherMarkdownBlockMetrics::tableCellFontSize,
                     isHeader ? LauncherMarkdownFontWeight::semibold : LauncherMarkdownFontWeight::regular},
            .color = isHeader ? LauncherMarkdownColor::primary : LauncherMarkdownColor::secondary};
}

} // namespace kestrovane::LauncherMarkdownDocumentBuilder
