/*
 * Rebuilds a text document whenever its target, content, place, appearance or heading level is set
 * to something new. A rebuild first works out the look, then starts the icon load that look calls
 * for, and last writes the document with the icons at hand. Icons that arrive later skip the first
 * two steps and only write the document again.
 */
#include "LauncherFeature/Views/Markdown/LauncherMarkdownTextDocument.hpp"

#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/Symbols/SymbolProvider.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownInlineText.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownBlockProperties.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownDocumentBuilder.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownRemoteIcons.hpp"

#include <QQmlEngine>
#include <QTextDocument>

namespace kestrovane {
namespace {

// Only headings use `headingLevel`; the table looks depend on neither the style nor the level.
LauncherMarkdownTextLook placeLook(LauncherMarkdownTextDocument::Place place, const LauncherMarkdownStyle& style,
                                   int headingLevel) {
    using Place = LauncherMarkdownTextDocument::Place;
    switch (place) {
    case Place::Heading:
        return LauncherMarkdownDocumentBuilder::headingLook(style, headingLevel);
    case Place::Paragraph:
        return LauncherMarkdownDocumentBuilder::bodyLook(style);
    case Place::Quote:
        return LauncherMarkdownDocumentBuilder::quoteLook(style);
    case Place::Code:
        return LauncherMarkdownDocumentBuilder::codeLook(style);
    case Place::TableHeader:
        return LauncherMarkdownDocumentBuilder::tableCellLook(true);
    case Place::TableCell:
        return LauncherMarkdownDocumentBuilder::tableCellLook(false);
    }
    return LauncherMarkdownDocumentBuilder::bodyLook(style);
}

} // namespace

LauncherMarkdownTextDocument::LauncherMarkdownTextDocument(QObject* parent) : QObject(parent) {}

LauncherMarkdownTextDocument::~LauncherMarkdownTextDocument() = default;

// Properties set before there is a target are only stored, so this rebuild is the one that first
// puts them into a document.
void LauncherMarkdownTextDocument::setTarget(QQuickTextDocument* target) {
    if (target_ == target) {
        return;
    }
    target_ = target;
    rebuild();
    Q_EMIT lookChanged();
}

// Unlike the other setters this makes no comparison, so assigning equal content also rebuilds and
// signals.
void LauncherMarkdownTextDocument::setContent(const QVariant& content) {
    content_ = content;
    rebuild();
    Q_EMIT lookChanged();
}

void LauncherMarkdownTextDocument::setPlace(Place place) {
    update(place_, place);
}

void LauncherMarkdownTextDocument::setAppearance(int appearance) {
    update(appearance_, appearance);
}

void LauncherMarkdownTextDocument::setHeadingLevel(int level) {
    update(headingLevel_, level);
}

// Shared by the setters of place, appearance and heading level: an unchanged value costs no
// rebuild, and the signal goes out after the document has its new look.
template <typename Value> void LauncherMarkdownTextDocument::update(Value& field, const Value& value) {
    if (field == value) {
        return;
    }
    field = value;
    rebuild();
    Q_EMIT lookChanged();
}

void LauncherMarkdownTextDocument::rebuild() {
    if (!target_ || !target_->textDocument()) {
        return;
    }
    // Icons come first so that those found in memory are already there when the document is built.
    loadRemoteIcons(look());
    buildDocument();
}

LauncherMarkdownTextLook LauncherMarkdownTextDocument::look() const {
    return placeLook(place_, LauncherMarkdownStyle::of(markdownAppearance(appearance_)), headingLevel_);
}

void LauncherMarkdownTextDocument::loadRemoteIcons(const LauncherMarkdownTextLook& look) {
    const auto urls =
        LauncherMarkdownInlineText::remoteIconURLs(content_.value<LauncherMarkdownText>(), look.showsRichLinkIcons);
    // Once made, the loader is kept and takes every later list, an empty one too, which clears the
    // icons of the text before.
    if (!remoteIcons_) {
        auto* engine = qmlEngine(this);
        auto* provider = engine ? IconImageProvider::of(*engine) : nullptr;
        // Both the cache lookup and the network request must be set, as the loader calls them
        // without checking.
        if (urls.empty() || !provider || !provider->iconClient().cachedRemoteFileIcon ||
            !provider->iconClient().remoteFileIcon) {
            return; // the fallback symbols stand in
        }
        remoteIcons_ = std::make_unique<LauncherMarkdownRemoteIcons>(provider->iconClient(), [this] {
            if (!isStartingRemoteIcons_) {
                buildDocument();
            }
        });
    }
    // `load` reports a change before it returns, and `rebuild` builds the document right after;
    // without the flag the document would be built twice.
    isStartingRemoteIcons_ = true;
    remoteIcons_->load(urls, look.font.size);
    isStartingRemoteIcons_ = false;
}

void LauncherMarkdownTextDocument::buildDocument() {
    // Checked again because an arriving icon calls this directly, and the target may have been
    // destroyed since the load began.
    if (!target_ || !target_->textDocument()) {
        return;
    }
    LauncherMarkdownIconImages icons{.symbol = [](const QString& name, int side) {
        return SymbolProvider::image(name.toStdString(), side, Qt::black);
    }};
    if (remoteIcons_) {
        icons.remote = remoteIcons_->icons();
    }
    // The look and the palette are worked out anew on each build, so a late icon is drawn with the
    // current values.
    LauncherMarkdownDocumentBuilder::build(*target_->textDocument(), content_.value<LauncherMarkdownText>(), look(),
                                           launcherMarkdownPalette(), icons);
}

} // namespace kestrovane
