/*
 * Carries artwork from the client's bytes to an address the views can show. `load` asks for the
 * bytes, has them decoded on the worker pool, stores the picture under a fresh number and
 * completes with its address and tint. The QML engine later brings that number back to
 * `requestImage`, which looks it up in the same store. The store is the state both sides share, so
 * each access to it takes the mutex.
 */
#include "LauncherFeature/Views/Media/MediaArtworkImageProvider.hpp"

#include "KestrovaneImages/BoundedImageReader.hpp"
#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "LauncherFeature/Media/NowPlayingSuggestionCard.hpp"

#include <QQmlEngine>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace kestrovane {
namespace {

// The card on show and the one it is changing to, with room to spare.
constexpr std::size_t keptImages = 4;

const QString providerName = QLatin1String(MediaArtworkImageProvider::providerId);

struct DecodedArtwork {
    QImage image;
    std::optional<ColorComponents> tint;
};

// Gives nothing when the bytes hold no readable image. The tint is taken from the whole picture,
// before it is cropped.
std::optional<DecodedArtwork> decoded(const std::vector<std::uint8_t>& bytes) {
    auto image = BoundedImageReader(bytes).readFitting(MediaArtworkImageProvider::decodedLongerSide);
    if (!image || image->isNull()) {
        return std::nullopt;
    }
    // Four bytes a pixel keep the rows packed, as the colour rule reads them.
    const QImage pixels = image->convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const auto tint = NowPlayingSuggestionCard::visualizerTint(
        {.width = pixels.width(),
         .height = pixels.height(),
         .bytes = std::span(pixels.constBits(), static_cast<std::size_t>(pixels.sizeInBytes()))});
    // The views show a square, filled: the middle square is all that is ever drawn.
    const int side = std::min(image->width(), image->height());
    // The offsets centre the square: a 256 by 144 picture gives side 144, cut from x = (256 - 144)
    // / 2 = 56 and y = 0.
    return DecodedArtwork{image->copy((image->width() - side) / 2, (image->height() - side) / 2, side, side), tint};
}

} // namespace

// Shared with the loads in flight, which may finish after the engine let the provider go.
struct MediaArtworkImageProvider::Images {
    std::mutex mutex;
    std::deque<std::pair<QString, QImage>> kept;
    int nextNumber = 1;

    QUrl keep(QImage image) {
        const std::lock_guard lock(mutex);
        const auto id = QString::number(nextNumber++);
        kept.emplace_back(id, std::move(image));
        // The fifth picture pushes out the first, whose address then finds nothing.
        if (kept.size() > keptImages) {
            kept.pop_front();
        }
        return QUrl(QStringLiteral("image://%1/%2").arg(providerName, id));
    }

    QImage find(const QString& id) {
        const std::lock_guard lock(mutex);
        for (const auto& [keptID, image] : kept) {
            if (keptID == id) {
                // The copy shares its pixels with the stored image, so it stays valid after the
                // lock is released and even if the entry is dropped.
                return image;
            }
        }
        return {};
    }
};

MediaArtworkImageProvider::MediaArtworkImageProvider(Dependencies dependencies)
    : QQuickImageProvider(QQuickImageProvider::Image), dependencies_(std::move(dependencies)),
      images_(std::make_shared<Images>()) {}

MediaArtworkImageProvider::~MediaArtworkImageProvider() = default;

MediaArtworkImageProvider& MediaArtworkImageProvider::install(QQmlEngine& engine, Dependencies dependencies) {
    auto* provider = new MediaArtworkImageProvider(std::move(dependencies)); // the engine owns it
    engine.removeImageProvider(providerName);
    engine.addImageProvider(providerName, provider);
    return *provider;
}

MediaArtworkImageProvider* MediaArtworkImageProvider::of(QQmlEngine& engine) {
    // Null when the engine has no provider under this name, or one of another type.
    return dynamic_cast<MediaArtworkImageProvider*>(engine.imageProvider(providerName));
}

void MediaArtworkImageProvider::load(const std::string& url, const CancellationToken& token, Completion completion) {
    // With no client function set, the completion runs at once, inside this call.
    if (!dependencies_.artwork.data) {
        completion(std::nullopt);
        return;
    }
    // The callback takes a share of the image store and references to the pool and the executor,
    // but not `this`: the provider may go before the answer comes, while the pool and the executor
    // must outlive it.
    dependencies_.artwork.data(
        url, token,
        [&pool = dependencies_.pool, &main = dependencies_.main, images = images_, token,
         completion = std::move(completion)](std::optional<std::vector<std::uint8_t>> bytes) mutable {
            // A cancelled load ends here without calling the completion, so callers must not wait
            // for an answer after cancelling.
            if (token.isCancelled()) {
                return;
            }
            if (!bytes) {
                completion(std::nullopt);
                return;
            }
            // Decoding leaves the calling thread here. It ignores the token it is given, so a
            // decode that has begun runs to its end.
            runInBackground<std::optional<DecodedArtwork>>(
                pool, main, token, [bytes = std::move(*bytes)](const CancellationToken&) { return decoded(bytes); },
                [images, completion = std::move(completion)](std::optional<DecodedArtwork> artwork) mutable {
                    if (!artwork) {
                        completion(std::nullopt);
                        return;
                    }
                    // The picture is stored before the completion runs, so the address can be
                    // requested as soon as the caller has it.
                    completion(Artwork{.source = images->keep(std::move(artwork->image)), .tint = artwork->tint});
                });
        });
}

// An unknown or dropped id gives a null image and an empty size.
QImage MediaArtworkImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QImage image = images_->find(id);
    if (!image.isNull() && requestedSize.isValid()) {
        // Expanding makes the result cover the requested size: a square picture asked for at 40 by
        // 20 comes back 40 by 40.
        image = image.scaled(requestedSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}

} // namespace kestrovane
