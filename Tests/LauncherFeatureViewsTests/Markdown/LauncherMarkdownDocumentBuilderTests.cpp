/*
 * Builds QTextDocuments from parsed Markdown and reads back their runs, formats and image
 * resources. Markdown is parsed into blocks, a style supplies the look for a block, and build()
 * writes the text into the document with the palette's colours and the icons it is given. Links
 * are followed one step further, from a click position to the address handed to the opener.
 */
#include "LauncherFeature/Views/Markdown/LauncherMarkdownDocumentBuilder.hpp"

#include "../ViewsTestSupport.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdown.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownLinkIcon.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownLinkActivation.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using namespace LauncherMarkdownDocumentBuilder;

// Four different colours, so that a run's colour tells which role it was drawn with.
const LauncherMarkdownPalette palette{.primary = QColor(10, 10, 10),
                                      .secondary = QColor(100, 100, 100),
                                      .tertiary = QColor(150, 150, 150),
                                      .accent = QColor(0, 90, 200)};

// The text of the document's only paragraph, with each run's format.
struct Fragment {
    QString text;
    QTextCharFormat format;
};

// Walks the blocks in order and takes each block's runs, so neighbouring text with different
// formats arrives as separate entries.
std::vector<Fragment> fragments(const QTextDocument& document) {
    std::vector<Fragment> result;
    for (auto block = document.begin(); block != document.end(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            result.push_back({it.fragment().text(), it.fragment().charFormat()});
        }
    }
    return result;
}

// The Markdown must begin with a plain text block: std::get throws on any other kind, and an empty
// result has no front.
LauncherMarkdownText paragraphContent(const char* markdown) {
    const auto blocks = LauncherMarkdown::parseBlocks(markdown);
    return std::get<LauncherMarkdownTextBlock>(blocks.front()).content;
}

// Looks are given in pixels but fonts hold points. At 96 dots per inch, 10.5 points is 10.5 * 96 /
// 72 = 14 pixels.
double pixelSize(const QFont& font) {
    return font.pointSizeF() * 96.0 / 72.0;
}

class LauncherMarkdownDocumentBuilderTests : public ::testing::Test {
protected:
    void SetUp() override { (void)ViewsTestSupport::viewsTestApplication(); }

    // White squares for every symbol, recording the names asked for.
    LauncherMarkdownIconImages recordingSymbols() {
        LauncherMarkdownIconImages icons;
        // Opaque white makes the tint easy to read, as the finished pixel takes the tint's colour.
        // The names are kept in the order asked, which shows both the choice of symbol and whether
        // any was wanted.
        icons.symbol = [this](const QString& name, int side) {
            symbolsAsked.push_back(name);
            QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            return image;
        };
        return icons;
    }

    std::vector<QString> symbolsAsked;
};

TEST_F(LauncherMarkdownDocumentBuilderTests, BuildsInlineLooksRunByRun) {
    QTextDocument document;
    const auto style = LauncherMarkdownStyle::of(LauncherMarkdownAppearance::document);
    build(document, paragraphContent("a *b* **c** `d` ~~e~~ [f](https://x.test)\\\nnext <i>g</i>"), bodyLook(style),
          palette, recordingSymbols());

    EXPECT_EQ(document.blockCount(), 1);
    // The backslash at the line's end becomes a line separator inside the same paragraph, which is
    // why there is still one block. The HTML tag stays as plain characters.
    EXPECT_EQ(document.toRawText(), QStringLiteral("a b c d e f\u2028next <i>g</i>"));
    // The document appearance shows no icon for its link, so no symbol is requested.
    EXPECT_TRUE(symbolsAsked.empty());

    const auto parts = fragments(document);
    // Matches a run's entire text, so the plain run must be named "a " with its space. A missing
    // run is reported and replaced by an empty format, which lets the remaining checks continue.
    const auto find = [&](const QString& text) {
        const auto found =
            std::find_if(parts.begin(), parts.end(), [&](const Fragment& part) { return part.text == text; });
        EXPECT_NE(found, parts.end()) << text.toStdString();
        return found == parts.end() ? QTextCharFormat() : found->format;
    };
    EXPECT_DOUBLE_EQ(pixelSize(find("a ").font()), 14);
    EXPECT_EQ(find("a ").foreground().color(), palette.primary);
    EXPECT_TRUE(find("b").fontItalic());
    EXPECT_EQ(find("c").fontWeight(), QFont::Bold);
    const auto code = find("d");
    EXPECT_DOUBLE_EQ(pixelSize(code.font()), 13);
    EXPECT_EQ(code.fontWeight(), QFont::Medium);
    // The tolerance is one step of an eight-bit alpha channel.
    EXPECT_NEAR(code.background().color().alphaF(), 0.13, 1.0 / 255);
    EXPECT_TRUE(find("e").fontStrikeOut());
    const auto link = find("f");
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), QStringLiteral("https://x.test"));
    EXPECT_EQ(link.foreground().color(), palette.accent);
    // The look's line spacing is carried in the block format, not in the characters.
    EXPECT_EQ(document.begin().blockFormat().lineHeight(), 4);
}

TEST_F(LauncherMarkdownDocumentBuilderTests, BlockLooksFollowTheAppearance) {
    const auto document = LauncherMarkdownStyle::of(LauncherMarkdownAppearance::document);
    const auto narrative = LauncherMarkdownStyle::of(LauncherMarkdownAppearance::workNarrative);
    // One row for each look, with the size in pixels. A level 5 heading, at 14.5, is still larger
    // than the 14 of body text, while a narrative heading is only 12 and uses the secondary
    // colour.
    const struct {
        const char* name;
        LauncherMarkdownTextLook look;
        double size;
        QFont::Weight weight;
        bool italic;
        QColor color;
        double lineSpacing;
    } cases[] = {
        {"document heading 1", headingLook(document, 1), 22, QFont::Bold, false, palette.primary, 3},
        {"document heading 5", headingLook(document, 5), 14.5, QFont::DemiBold, false, palette.primary, 3},
        {"narrative heading", headingLook(narrative, 1), 12, QFont::DemiBold, false, palette.secondary, 2},
        {"document quote", quoteLook(document), 14, QFont::Normal, true, palette.secondary, 4},
        {"document code", codeLook(document), 13, QFont::Medium, false, palette.secondary, 3},
        {"header cell", tableCellLook(true), 12.5, QFont::DemiBold, false, palette.primary, 0},
        {"body cell", tableCellLook(false), 12.5, QFont::Normal, false, palette.secondary, 0},
    };
    for (const auto& [name, look, size, weight, italic, color, lineSpacing] : cases) {
        QTextDocument built;
        // The plain text has no links, so an empty set of icons is enough.
        build(built, LauncherMarkdownText("text"), look, palette, {});
        const auto format = fragments(built).front().format;
        EXPECT_DOUBLE_EQ(pixelSize(format.font()), size) << name;
        EXPECT_EQ(format.fontWeight(), weight) << name;
        EXPECT_EQ(format.fontItalic(), italic) << name;
        EXPECT_EQ(format.foreground().color(), color) << name;
        EXPECT_EQ(built.begin().blockFormat().lineHeight(), lineSpacing) << name;
    }
    QTextDocument code;
    build(code, LauncherMarkdownText("x"), codeLook(document), palette, {});
    // QFontInfo describes the font that was really matched, so this fails if the requested family
    // falls back to a proportional one.
    EXPECT_TRUE(QFontInfo(fragments(code).front().format.font()).fixedPitch());
}

TEST_F(LauncherMarkdownDocumentBuilderTests, InlineCodeNeverShrinksUnderElevenPoints) {
    QTextDocument document;
    // Inline code is 13 beside body text of 14, but beside text of 11 it keeps the full 11.
    build(document, paragraphContent("`x`"), {.font = {11}}, palette, {});
    EXPECT_DOUBLE_EQ(pixelSize(fragments(document).front().format.font()), 11);
}

TEST_F(LauncherMarkdownDocumentBuilderTests, LinkIconsAreTintedImageResourcesBeforeANoBreakSpace) {
    // The first link is half bold, so its text arrives as the two runs "do" and "cs", and both
    // must carry the link. The second address has a favicon, which is not loaded yet.
    const auto content = paragraphContent("see [**do**cs](https://a.test/x.md) and [chat](https://claude.ai/c)");
    const auto style = LauncherMarkdownStyle::of(LauncherMarkdownAppearance::assistant);

    QTextDocument document;
    build(document, content, bodyLook(style), palette, recordingSymbols());
    // U+FFFC is the character that stands for an inline image in a text document. The no-break
    // space after it keeps an icon from being left alone at the end of a line.
    EXPECT_EQ(document.toRawText(), QStringLiteral("see \uFFFC\u00A0docs and \uFFFC\u00A0chat"));
    EXPECT_EQ(symbolsAsked, (std::vector<QString>{"document", "sparkles"}));

    std::vector<QTextImageFormat> images;
    for (const auto& part : fragments(document)) {
        if (part.format.isImageFormat()) {
            images.push_back(part.format.toImageFormat());
        } else if (part.text == "do" || part.text == "cs") {
            // The assistant look draws links in the primary colour, where the document look uses
            // the accent.
            EXPECT_EQ(part.format.foreground().color(), palette.primary) << "link text in the text colour";
            EXPECT_TRUE(part.format.isAnchor());
        }
    }
    ASSERT_EQ(images.size(), 2U);
    EXPECT_EQ(images[0].width(), 13);
    // An image's name is also the address of its resource in the document, so the drawn pixels can
    // be looked up through it.
    const auto symbol = document.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    EXPECT_EQ(symbol.pixelColor(1, 1), palette.primary);
    const auto fallback = document.resource(QTextDocument::ImageResource, QUrl(images[1].name())).value<QImage>();
    EXPECT_EQ(fallback.pixelColor(1, 1), palette.accent);

    auto loaded = recordingSymbols();
    QImage favicon(16, 16, QImage::Format_ARGB32_Premultiplied);
    favicon.fill(QColor(200, 0, 0));
    loaded.remote[LauncherMarkdownLinkIcon::vendorFaviconURL()] = favicon;
    // Building again into the same document replaces its content; otherwise the count below would
    // be four images instead of two.
    build(document, content, bodyLook(style), palette, loaded);
    std::vector<QString> names;
    for (const auto& part : fragments(document)) {
        if (part.format.isImageFormat()) {
            names.push_back(part.format.toImageFormat().name());
        }
    }
    ASSERT_EQ(names.size(), 2U);
    const auto remote = document.resource(QTextDocument::ImageResource, QUrl(names[1])).value<QImage>();
    EXPECT_EQ(remote.pixelColor(1, 1), QColor(200, 0, 0)) << "favicons are not tinted";
}

TEST_F(LauncherMarkdownDocumentBuilderTests, ClickedLinksOpenOnlyWebAndMailAddresses) {
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.com/a", true}, {"mailto:me@example.com", true}, {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},   {"data:text/html,x", false},     {"relative/page", false},
    };
    for (const auto& [address, opens] : cases) {
        QTextDocument document;
        // Gives the layout a width, so the link is placed and can be hit at a point near the top
        // left corner.
        document.setTextWidth(400);
        build(document, paragraphContent((std::string("[link](") + address + ")").c_str()), {}, palette, {});
        const auto clicked = document.documentLayout()->anchorAt(QPointF(5, 5));
        // The builder keeps each address as a link, even those that will not open. The choice is
        // made later, in activateMarkdownLink, so code that opens links must go through it.
        ASSERT_EQ(clicked, QString::fromUtf8(address));

        std::vector<std::string> opened;
        activateMarkdownLink(clicked.toStdString(), [&](const std::string& url) { opened.push_back(url); });
        // Only the https and mailto rows reach the opener; for the rest, including the address
        // with no scheme, the list stays empty.
        EXPECT_EQ(opened, opens ? std::vector<std::string>{address} : std::vector<std::string>{}) << address;
    }
}

} // namespace
} // namespace kestrovane
