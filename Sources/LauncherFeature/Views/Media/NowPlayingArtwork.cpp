/*
 * Follows the current card and holds the image, tint and transition id to show for it. A card with
 * a new artwork key cancels the running load and starts another, which ends in either the loaded
 * artwork or the placeholder. The three values change together before `artworkChanged`, so a
 * handler never sees a mix of two artworks.
 */
#include "LauncherFeature/Views/Media/NowPlayingArtwork.hpp"

#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/Media/NowPlayingSuggestionCard.hpp"
#include "LauncherFeature/Views/Media/MediaArtworkImageProvider.hpp"

#include <QPointer>
#include <QQmlEngine>

namespace kestrovane {
namespace {

QString placeholderTransitionID() {
    const auto id = NowPlayingSuggestionCard::placeholderArtworkTransitionID;
    // The length is passed along because the view need not end in a null character.
    return QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size()));
}

} // namespace

NowPlayingArtwork::NowPlayingArtwork(QObject* parent) : QObject(parent), transitionID_(placeholderTransitionID()) {}

NowPlayingArtwork::~NowPlayingArtwork() {
    // Keeps a load still running from completing for an object that is gone.
    loading_.cancel();
}

void NowPlayingArtwork::setCard(const NowPlayingCardValue& card) {
    if (card_ == card) {
        return;
    }
    card_ = card;
    Q_EMIT cardChanged();
    // Only the key decides: a card with the same key but another address keeps the artwork it has.
    if (card.artworkKey != artworkKey_) {
        artworkKey_ = card.artworkKey;
        load(card.artworkKey, card.artworkURL);
    }
}

void NowPlayingArtwork::load(const QString& artworkKey, const QString& artworkURL) {
    // The old token is cancelled before it is replaced, so a slow earlier load cannot overwrite a
    // later card's artwork.
    loading_.cancel();
    loading_ = CancellationToken();
    auto* engine = qmlEngine(this);
    auto* provider = engine != nullptr ? MediaArtworkImageProvider::of(*engine) : nullptr;
    if (artworkURL.isEmpty() || provider == nullptr) {
        showPlaceholder();
        return;
    }
    // The previous artwork stays on show until this load answers.
    provider->load(artworkURL.toStdString(), loading_,
                   [self = QPointer(this), artworkKey](std::optional<MediaArtworkImageProvider::Artwork> artwork) {
                       if (!self) {
                           return;
                       }
                       if (!artwork) {
                           self->showPlaceholder();
                           return;
                       }
                       self->image_ = artwork->source;
                       // An invalid colour stands for no tint.
                       self->tint_ = artwork->tint ? qColor(*artwork->tint) : QColor();
                       self->transitionID_ = artworkKey;
                       Q_EMIT self->artworkChanged();
                   });
}

void NowPlayingArtwork::showPlaceholder() {
    const QString placeholder = placeholderTransitionID();
    // Already showing the placeholder, so no signal is sent and nothing animates for nothing.
    if (image_.isEmpty() && !tint_.isValid() && transitionID_ == placeholder) {
        return;
    }
    image_.clear();
    tint_ = QColor();
    transitionID_ = placeholder;
    Q_EMIT artworkChanged();
}

} // namespace kestrovane
