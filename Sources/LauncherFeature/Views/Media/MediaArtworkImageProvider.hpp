#pragma once

#include "KestrovaneColor/ColorComponents.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "MediaFeature/MediaClients.hpp"

#include <QImage>
#include <QQuickImageProvider>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QQmlEngine;

namespace kestrovane {

class MainExecutor;
class WorkerPool;

// Gives the now-playing views their artwork: the bytes come from the players'
// artwork client, are decoded off the UI thread and kept in memory under an
// `image://` address of their own, so the QML engine itself never reads a file or
// the network.
class MediaArtworkImageProvider final : public QQuickImageProvider {
public:
    // The provider's name in `image://` addresses.
    static constexpr const char* providerId = "now-playing-artwork";
    // Artwork is drawn at most 28 points wide, so this is plenty on any screen.
    static constexpr int decodedLongerSide = 256;

    struct Dependencies {
        MediaArtworkDataClient artwork;
        WorkerPool& pool;
        MainExecutor& main;
    };

    // Decoded artwork: where the views find it and the visualizer's tint drawn from it.
    struct Artwork {
        QUrl source;
        std::optional<ColorComponents> tint;
    };
    using Completion = OnceCallable<void(std::optional<Artwork>)>;

    explicit MediaArtworkImageProvider(Dependencies dependencies);
    ~MediaArtworkImageProvider() override;

    // Puts a provider into `engine`, replacing any earlier one.
    static MediaArtworkImageProvider& install(QQmlEngine& engine, Dependencies dependencies);
    // The provider `engine` has, if any.
    [[nodiscard]] static MediaArtworkImageProvider* of(QQmlEngine& engine);

    // Fetches and decodes the artwork at `url`; `completion` runs on the main thread
    // with none when there are no bytes or they are no image, and never once `token`
    // is cancelled.
    void load(const std::string& url, const CancellationToken& token, Completion completion);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    // The decoded images, read by Qt's image loading thread and written on the main one.
    struct Images;

    Dependencies dependencies_;
    std::shared_ptr<Images> images_;
};

} // namespace kestrovane
