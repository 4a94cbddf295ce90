/*
 * Serves icons for commands, workspace files, local images and remote addresses, each from a
 * memory cache when it can. The caches are used on the main thread alone: a request looks there
 * first, a miss sends reading, drawing and decoding to the pool, and the result is posted back to
 * be stored and delivered. Remote addresses pass through a loader over the disk repository before
 * they are decoded. Completions run on the main thread, after the starting call has returned, and
 * a cancelled request gets no completion.
 */
#include "Platform/Icons/KestrovaneIconRepository.hpp"

#include "KestrovaneCommandKit/CommandIcon/LauncherCommandIconSource.hpp"
#include "KestrovaneImages/BoundedImageReader.hpp"
#include "KestrovaneImages/KestrovaneIconNormalization.hpp"
#include "KestrovaneShared/Addresses/DataImageAddress.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Text/NumberText.hpp"
#include "Platform/Icons/KestrovaneIconDiskRepository.hpp"
#include "Platform/Icons/KestrovaneIconFileSystem.hpp"

#include <QPainter>

#include <cmath>

namespace kestrovane {

namespace {

// Keeps the parts of a cache key apart with a control character that ordinary paths do not
// contain.
constexpr char unitSeparator = '\x1F';
// Each cache has a limit on images and one on estimated bytes, and whichever is reached first
// applies. The byte limits are 48 MiB for file images, 64 MiB for workspace icons and 48 MiB for
// remote images.
constexpr std::size_t fileImageCountLimit = 256;
constexpr std::int64_t fileImageCostLimit = 50'331'648;
constexpr std::size_t workspaceIconCountLimit = 512;
constexpr std::int64_t workspaceIconCostLimit = 67'108'864;
constexpr std::size_t remoteImageCountLimit = 256;
constexpr std::int64_t remoteImageCostLimit = 50'331'648;

KestrovaneIconRepository::Image decoded(std::span<const std::uint8_t> data) {
    BoundedImageReader reader(data);
    return reader.read();
}

// `points` in whole pixels at `ratio`; nothing for sizes no icon can have.
std::optional<QSize> pixelSize(QSizeF points, double ratio) {
    // Rounding up keeps a fraction of a pixel from being cut off: 17 points at a ratio of 1.25 are
    // 21.25 and become 22.
    const double width = std::ceil(points.width() * ratio);
    const double height = std::ceil(points.height() * ratio);
    // Written as a negation so that NaN fails too. The area is checked in floating point before
    // the casts, so a huge or infinite size cannot overflow an int.
    if (!(width >= 1 && height >= 1) || width * height > static_cast<double>(BoundedImageReader::maximumPixelCount)) {
        return std::nullopt;
    }
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

// Scales the icon to fill exactly the given pixels. The ratio is set after painting, because a
// canvas that already had a ratio of 2 would make the painter treat the rectangle as points and
// draw it twice as large.
QImage drawn(const QImage& icon, QSize pixels, double ratio) {
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The block ends the painter before the canvas is changed and returned. Source mode copies
        // colour and alpha as they are instead of blending them with the background.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRect(QPoint(0, 0), pixels), icon);
    }
    canvas.setDevicePixelRatio(ratio);
    return canvas;
}

} // namespace

// The same file at another size or trimming is another image, so both belong to the key: no size
// and no trimming give the path, "native" and "raw". The pixel ratio is left out because one
// repository draws at a single ratio.
std::string workspaceIconKey(const std::string& path, std::optional<QSizeF> size, bool trimmed) {
    const std::string sizePart =
        size ? doubleText(size->width()) + "x" + doubleText(size->height()) : std::string("native");
    return path + unitSeparator + sizePart + unitSeparator + (trimmed ? "trimmed" : "raw");
}

std::shared_ptr<KestrovaneIconRepository>
KestrovaneIconRepository::create(MainExecutor& main, WorkerPool& pool, WorkspaceIconClient workspace,
                                 std::shared_ptr<KestrovaneIconDiskRepository> diskRepository,
                                 int maximumConcurrentRemoteLoads, double devicePixelRatio) {
    // The requests below call shared_from_this, so the object must not exist without a shared
    // owner.
    return std::shared_ptr<KestrovaneIconRepository>(new KestrovaneIconRepository(
        main, pool, std::move(workspace), std::move(diskRepository), maximumConcurrentRemoteLoads, devicePixelRatio));
}

// The loader's closure copies diskRepository_, so that member has to be declared before the
// loader. A ratio of zero, below zero or NaN falls back to 1.0, which keeps pixelSize usable.
KestrovaneIconRepository::KestrovaneIconRepository(MainExecutor& main, WorkerPool& pool, WorkspaceIconClient workspace,
                                                   std::shared_ptr<KestrovaneIconDiskRepository> diskRepository,
                                                   int maximumConcurrentRemoteLoads, double devicePixelRatio)
    : main_(main), pool_(pool), workspace_(std::move(workspace)), diskRepository_(std::move(diskRepository)),
      remoteIconDataLoader_(
          pool,
          [disk = diskRepository_](const std::string& url, const CancellationToken& token,
                                   KestrovaneRemoteIconDataLoader::Completion completion) {
              disk->iconData(url, token, std::move(completion));
          },
          KestrovaneRemoteIconDataLoader::Limits{.maximumConcurrentLoads = maximumConcurrentRemoteLoads}),
      devicePixelRatio_(devicePixelRatio > 0 ? devicePixelRatio : 1.0),
      fileImages_(fileImageCountLimit, fileImageCostLimit),
      workspaceIcons_(workspaceIconCountLimit, workspaceIconCostLimit),
      remoteImages_(remoteImageCountLimit, remoteImageCostLimit) {}

// Picks the source by the kind of command. The order matters: the application test comes before
// the file search test, and a command that matches neither tries its file as an image first.
void KestrovaneIconRepository::commandIcon(const LauncherCommand& command, CancellationToken token,
                                           Completion completion) {
    const auto path = iconFilePath(command);
    if (!path) {
        // Even this immediate answer is posted, so a caller sees the same order of events as with
        // a real load.
        answer(std::nullopt, token, std::move(completion));
        return;
    }
    // Application icons are drawn at one fixed size and trimmed of their transparent border.
    if (usesApplicationIcon(command)) {
        workspaceFileIcon(*path, QSizeF(applicationIconPoints, applicationIconPoints), true, std::move(token),
                          std::move(completion));
        return;
    }
    if (isFileSearchResult(command)) {
        workspaceFileIcon(*path, std::nullopt, false, std::move(token), std::move(completion));
        return;
    }
    // The file's own image when it is one, else the desktop's icon for the file.
    localFileImage(
        *path, LocalFileForm::thumbnail, token,
        [self = shared_from_this(), path = *path, token, completion = std::move(completion)](Image image) mutable {
            // localFileImage has already checked the token and come back to the main thread, so
            // the completion can run directly.
            if (image) {
                completion(std::move(image));
                return;
            }
            // An empty image covers a missing, oversized or undecodable file. The second search
            // starts on the main thread, as its cache lookup requires.
            self->workspaceFileIcon(path, std::nullopt, false, token, std::move(completion));
        });
}

void KestrovaneIconRepository::workspaceFileIcon(const std::string& path, std::optional<QSizeF> size, bool trimmed,
                                                 CancellationToken token, Completion completion) {
    const auto key = workspaceIconKey(path, size, trimmed);
    if (auto cached = workspaceIcons_.image(key)) {
        answer(std::move(cached), token, std::move(completion));
        return;
    }
    // Copied, like the workspace client, so that the work on the pool does not touch the
    // repository's members.
    const double ratio = devicePixelRatio_;
    auto draw = [workspace = workspace_, path, size, trimmed, ratio]() -> Image {
        const auto pixels = pixelSize(size.value_or(QSizeF(nativeIconPoints, nativeIconPoints)), ratio);
        if (!pixels) {
            return std::nullopt;
        }
        // The source takes one edge length, so it gets the longer side: 20 by 10 points at a ratio
        // of 2 are 40 by 20 pixels, and 40 is asked for.
        auto icon = workspace.iconForFile(path, std::max(pixels->width(), pixels->height()));
        if (!icon || icon->isNull()) {
            return std::nullopt;
        }
        // A requested size is met exactly by redrawing. Without one the icon keeps the pixels it
        // came with, and just its ratio is set.
        QImage image = size ? drawn(*icon, *pixels, ratio) : *icon;
        if (!size) {
            image.setDevicePixelRatio(ratio);
        }
        // Trimming comes last, so a trimmed image may be smaller than the requested size.
        return trimmed ? KestrovaneIconNormalization::trimmedImage(image, workspaceTrimAlphaThreshold) : image;
    };
    // The image is stored under the key made above, so the next equal request is answered from
    // memory.
    decodeOffMain(
        std::move(draw),
        [self = shared_from_this(), key](const QImage& image) { self->workspaceIcons_.insert(key, image); },
        std::move(token), std::move(completion));
}

void KestrovaneIconRepository::localAssetFileIcon(const std::string& path, CancellationToken token,
                                                  Completion completion) {
    localFileImage(path, LocalFileForm::asStored, std::move(token), std::move(completion));
}

void KestrovaneIconRepository::localFileImage(const std::string& path, LocalFileForm form, CancellationToken token,
                                              Completion completion) {
    if (auto cached = fileImages_.image(path)) {
        answer(std::move(cached), token, std::move(completion));
        return;
    }
    // Holds the disk repository, not this object, because reading needs nothing but its file
    // system.
    auto read = [disk = diskRepository_, path, form]() -> Image {
        auto data = disk->files().readRegularFileData(path, maximumLocalFileBytes);
        // The thumbnail is made from the encoded bytes before decoding. If that fails, data
        // becomes empty and so does the result.
        if (data && form == LocalFileForm::thumbnail) {
            data = KestrovaneIconNormalization::thumbnailData(*data);
        }
        return data ? decoded(*data) : std::nullopt;
    };
    decodeOffMain(
        std::move(read),
        [self = shared_from_this(), path](const QImage& image) { self->fileImages_.insert(path, image); },
        std::move(token), std::move(completion));
}

// A lookup in memory that starts no load. Nothing returned means that the image is not held now,
// not that it cannot be had. Call it on the main thread, like the other users of the cache.
KestrovaneIconRepository::Image KestrovaneIconRepository::cachedRemoteFileIcon(const std::string& url) {
    return remoteImages_.image(url);
}

void KestrovaneIconRepository::remoteFileIcon(const std::string& url, CancellationToken token, Completion completion) {
    if (auto cached = remoteImages_.image(url)) {
        answer(std::move(cached), token, std::move(completion));
        return;
    }
    if (DataImageAddress::isDataAddress(url)) {
        // The image travels in the address itself: decoded in memory, never fetched or stored on disk.
        auto decode = [url]() -> Image {
            const auto bytes = DataImageAddress::imageBytes(url);
            // Embedded images go through the same normalising as downloads, so both kinds reach
            // the decoder in the same form.
            const auto normalized = bytes ? KestrovaneIconNormalization::normalizedIconData(*bytes) : std::nullopt;
            return normalized ? decoded(*normalized) : std::nullopt;
        };
        decodeOffMain(
            std::move(decode),
            [self = shared_from_this(), url](const QImage& image) { self->remoteImages_.insert(url, image); },
            std::move(token), std::move(completion));
        return;
    }
    // Other addresses yield encoded bytes first, from disk or network, and are decoded in a second
    // step.
    remoteIconDataLoader_.data(
        url, token,
        [self = shared_from_this(), url, token,
         completion = std::move(completion)](std::optional<KestrovaneRemoteIconDataLoader::Bytes> data) mutable {
            // The loader may answer on another thread, so the work moves to the main thread before
            // the cache is touched.
            self->main_.post([self, url, token, data = std::move(data), completion = std::move(completion)]() mutable {
                // A failure is not remembered in the memory cache, so a later request for the
                // address loads again.
                if (!data) {
                    if (!token.isCancelled()) {
                        completion(std::nullopt);
                    }
                    return;
                }
                // Another caller may have stored the image while this one loaded.
                if (auto cached = self->remoteImages_.image(url)) {
                    // The image found is used and the loaded bytes are dropped, which saves a
                    // second decoding.
                    if (!token.isCancelled()) {
                        completion(std::move(cached));
                    }
                    return;
                }
                // Decoding goes back to the pool to keep the main thread free. The bytes move into
                // the closure, which owns them until the work is done.
                self->decodeOffMain([data = std::move(*data)]() { return decoded(data); },
                                    [self, url](const QImage& image) { self->remoteImages_.insert(url, image); }, token,
                                    std::move(completion));
            });
        });
}

// The shared path for a cache miss: work runs on the pool and must not touch the caches, while
// store and completion run on the main thread.
void KestrovaneIconRepository::decodeOffMain(std::function<Image()> work, std::function<void(const QImage&)> store,
                                             CancellationToken token, Completion completion) {
    // A request cancelled before this point does no work, stores nothing and gets no completion.
    if (token.isCancelled()) {
        return;
    }
    pool_.submit([self = shared_from_this(), work = std::move(work), store = std::move(store), token,
                  completion = std::move(completion)]() mutable {
        // Once submitted the work runs to its end, whatever happens to the token.
        auto image = work();
        self->main_.post(
            [image = std::move(image), store = std::move(store), token, completion = std::move(completion)]() mutable {
                // Stored even when the request was cancelled meanwhile, so the finished image
                // serves the next one. This has to come before the completion, which moves the
                // image away. An empty result is not stored.
                if (image) {
                    store(*image);
                }
                if (!token.isCancelled()) {
                    completion(std::move(image));
                }
            });
    });
}

void KestrovaneIconRepository::answer(Image image, const CancellationToken& token, Completion completion) {
    // The token is checked when the posted call runs, not when it is queued, so a cancel made in
    // between still holds the answer back.
    main_.post([image = std::move(image), token, completion = std::move(completion)]() mutable {
        if (!token.isCancelled()) {
            completion(std::move(image));
        }
    });
}

} // namespace kestrovane
