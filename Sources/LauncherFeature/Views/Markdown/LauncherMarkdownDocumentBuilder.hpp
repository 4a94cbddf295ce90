#pragma once

#include "LauncherFeature/Markdown/LauncherMarkdownAppearance.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownText.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownPalette.hpp"

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>
#include <map>
#include <string>

class QTextDocument;

namespace kestrovane {

// How one piece of markdown text is drawn.
struct LauncherMarkdownTextLook {
    LauncherMarkdownFont font{};
    bool monospaced = false;
    bool italic = false;
    LauncherMarkdownColor color = LauncherMarkdownColor::primary;
    double lineSpacing = 0;
    bool showsRichLinkIcons = false;
};

// What link icons are drawn from.
struct LauncherMarkdownIconImages {
    // A symbol by name, untinted, `side` pixels square; a null image when there is none.
    std::function<QImage(const QString& name, int side)> symbol = [](const QString&, int) { return QImage(); };
    // Loaded remote icons by their address, already redrawn at their size.
    std::map<std::string, QImage> remote{};
};

// Builds markdown text into a QTextDocument run by run through QTextCursor, so
// outside text never passes through an HTML or markdown importer.
namespace LauncherMarkdownDocumentBuilder {

// Replaces the document's content with `content` in `look`. Link runs keep their
// address as an anchor; with rich link icons each link gets its icon, as a document
// image resource, followed by a no-break space so the two never part at a line end.
void build(QTextDocument& document, const LauncherMarkdownText& content, const LauncherMarkdownTextLook& look,
           const LauncherMarkdownPalette& palette, const LauncherMarkdownIconImages& icons);

// A font of `font.size` points (logical pixels).
[[nodiscard]] QFont font(const LauncherMarkdownFont& font, bool monospaced = false);

[[nodiscard]] LauncherMarkdownTextLook headingLook(const LauncherMarkdownStyle& style, std::int64_t level);
[[nodiscard]] LauncherMarkdownTextLook bodyLook(const LauncherMarkdownStyle& style);
[[nodiscard]] LauncherMarkdownTextLook quoteLook(const LauncherMarkdownStyle& style);
[[nodiscard]] LauncherMarkdownTextLook codeLook(const LauncherMarkdownStyle& style);
[[nodiscard]] LauncherMarkdownTextLook tableCellLook(bool isHeader);

} // namespace LauncherMarkdownDocumentBuilder
} // namespace kestrovane
