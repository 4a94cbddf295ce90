#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"

#include "KestrovaneCommandKit/CommandIcon/CommandIconKind.hpp"
#include "KestrovaneImages/KestrovaneBrandMark.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickTextureFactory>

namespace kestrovane {
namespace {

// Enough for every row of a long list and the panels beside it.
constexpr std::size_t rememberedCommands = 512;

// Requests are told apart by how the id starts, so no prefix may be the beginning of another.
const QString commandPrefix = QStringLiteral("command/");
const QString remotePrefix = QStringLiteral("remote/");
const QString localAssetPrefix = QStringLiteral("local/");
// Followed by "<width>x<height>/" or "<width>x<height>-trimmed/", then the path.
const QString workspacePrefix = QStringLiteral("workspace/");
const QString trimmedSuffix = QStringLiteral("-trimmed");
// Followed by the fill colour as eight hexadecimal digits, alpha first.
const QString brandMarkPrefix = QStringLiteral("brand-mark/");
// The mark's size when the view asks for none.
constexpr QSize defaultBrandMarkSize(64, 64);

// Encoding keeps slashes in the value from splitting the address: local path "/a b" ends in
// "local/%2Fa%20b". All parts go into one arg call, so a "%2F" in the value is not taken for a
// place marker.
QUrl source(const QString& prefix, const std::string& value) {
    return QUrl(QStringLiteral("image://%1/%2%3")
                    .arg(QLatin1String(IconImageProvider::providerId), prefix,
                         QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(value)))));
}

// One image's load. It lives on the main thread, where the icon client answers; the
// engine deletes it after `finished`, which it is always sent, cancelled or not.
class IconImageResponse final : public QQuickImageResponse {
public:
    // Requests may be made on another thread, so the object moves to the main one, where its
    // queued calls and its deletion then run.
    explicit IconImageResponse(QSize requestedSize) : requestedSize_(requestedSize) {
        moveToThread(QCoreApplication::instance()->thread());
    }

    // Runs `load` on the main thread with the token and the completion of this response.
    void start(std::function<void(CancellationToken, KestrovaneIconClient::Completion)> load) {
        // Queued even when the caller is already on the main thread: a load that answers at once
        // must not emit `finished` before the caller has received the response and connected to
        // it.
        QMetaObject::invokeMethod(
            this,
            [this, load = std::move(load)] {
                // The client may answer after the response is deleted, which the QPointer catches,
                // or after a cancel, which has already queued its own `finished`.
                load(token_, [self = QPointer<IconImageResponse>(this)](KestrovaneIconClient::Image image) {
                    if (self && !self->token_.isCancelled()) {
                        self->finish(std::move(image));
                    }
                });
            },
            Qt::QueuedConnection);
    }

    void finish(KestrovaneIconClient::Image image) {
        if (image && !image->isNull()) {
            // The picture fits inside the requested size and keeps its proportions: a 64x64 icon
            // asked for at 32x16 becomes 16x16. With no valid size it keeps its own.
            image_ = requestedSize_.isValid()
                         ? image->scaled(requestedSize_, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         : *image;
        } else {
            // A non-empty error text is what marks the load as failed; QmlImageLoader tests it
            // too.
            error_ = QStringLiteral("No icon");
        }
        Q_EMIT finished();
    }

    // Cancelling makes start drop a later answer, so `finished` has to be queued from here for the
    // response to be released.
    void cancel() override {
        token_.cancel();
        QMetaObject::invokeMethod(this, &QQuickImageResponse::finished, Qt::QueuedConnection);
    }

    [[nodiscard]] QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(image_);
    }
    [[nodiscard]] QString errorString() const override { return error_; }

private:
    QSize requestedSize_;
    CancellationToken token_;
    QImage image_;
    QString error_;
};

} // namespace

IconImageProvider::IconImageProvider(KestrovaneIconClient client) : client_(std::move(client)) {}

// The engine lets go of the earlier provider here, so references to it must not be used after this
// call.
IconImageProvider& IconImageProvider::install(QQmlEngine& engine, KestrovaneIconClient client) {
    auto* provider = new IconImageProvider(std::move(client)); // the engine owns it
    engine.removeImageProvider(QLatin1String(providerId));
    engine.addImageProvider(QLatin1String(providerId), provider);
    return *provider;
}

IconImageProvider& IconImageProvider::installUnlessPresent(QQmlEngine& engine, KestrovaneIconClient client) {
    auto* present = of(engine);
    return present ? *present : install(engine, std::move(client));
}

// Null both when nothing is registered under the name and when the provider there is of another
// type.
IconImageProvider* IconImageProvider::of(QQmlEngine& engine) {
    return dynamic_cast<IconImageProvider*>(engine.imageProvider(QLatin1String(providerId)));
}

QUrl IconImageProvider::commandIconSource(const LauncherCommand& command) {
    if (!loadsIconImage(command)) {
        return {};
    }
    auto key = iconLoadKey(command);
    const std::lock_guard lock(mutex_);
    // Only a new key joins the queue, so each key stands in it once. Asking again refreshes the
    // stored command but not its place: the 513th distinct key pushes out the one added first,
    // however recently that was used.
    if (commands_.insert_or_assign(key, command).second) {
        commandOrder_.push_back(key);
        if (commandOrder_.size() > rememberedCommands) {
            commands_.erase(commandOrder_.front());
            commandOrder_.pop_front();
        }
    }
    return source(commandPrefix, key);
}

QUrl IconImageProvider::remoteIconSource(const std::string& url) {
    return source(remotePrefix, url);
}

QUrl IconImageProvider::localAssetSource(const std::string& path) {
    return source(localAssetPrefix, path);
}

// The size goes into the prefix, outside the encoded value, so its slash survives: "/a" at 32x24,
// trimmed, gives "workspace/32x24-trimmed/%2Fa".
QUrl IconImageProvider::workspaceIconSource(const std::string& path, QSize size, bool trimmed) {
    const QString drawing =
        QStringLiteral("%1x%2%3/").arg(size.width()).arg(size.height()).arg(trimmed ? trimmedSuffix : QString());
    return source(workspacePrefix + drawing, path);
}

// Padding to eight digits keeps a low alpha readable: transparent blue is "000000ff".
QUrl IconImageProvider::brandMarkSource(QRgb colour) {
    return source(brandMarkPrefix, QStringLiteral("%1").arg(colour, 8, 16, QLatin1Char('0')).toStdString());
}

bool IconImageProvider::hasCachedRemoteIcon(const std::string& url) const {
    return client_.cachedRemoteFileIcon && client_.cachedRemoteFileIcon(url).has_value();
}

// Returns a copy, since the entry may be replaced or dropped by the main thread once the lock is
// released.
std::optional<LauncherCommand> IconImageProvider::command(const std::string& loadKey) const {
    const std::lock_guard lock(mutex_);
    const auto found = commands_.find(loadKey);
    return found == commands_.end() ? std::nullopt : std::optional(found->second);
}

// Every branch starts the response, even for an unknown id, because the caller waits for
// `finished`. The loads capture copies of the client, so they do not need the provider to outlive
// them.
QQuickImageResponse* IconImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize) {
    auto* response = new IconImageResponse(requestedSize);
    if (id.startsWith(remotePrefix)) {
        const auto url = QUrl::fromPercentEncoding(id.mid(remotePrefix.size()).toLatin1()).toStdString();
        response->start([client = client_, url](CancellationToken token, KestrovaneIconClient::Completion done) {
            auto cached = client.cachedRemoteFileIcon ? client.cachedRemoteFileIcon(url) : std::nullopt;
            // One exit serves two cases: a cached icon is answered without a remote load, and with
            // no remote loader the empty result reports a failure.
            if (cached || !client.remoteFileIcon) {
                done(std::move(cached));
                return;
            }
            client.remoteFileIcon(url, std::move(token), std::move(done));
        });
    } else if (id.startsWith(localAssetPrefix)) {
        const auto path = QUrl::fromPercentEncoding(id.mid(localAssetPrefix.size()).toLatin1()).toStdString();
        response->start([client = client_, path](CancellationToken token, KestrovaneIconClient::Completion done) {
            if (!client.localAssetFileIcon) {
                done(std::nullopt);
                return;
            }
            client.localAssetFileIcon(path, std::move(token), std::move(done));
        });
    } else if (id.startsWith(brandMarkPrefix)) {
        const QRgb colour = id.mid(brandMarkPrefix.size()).toUInt(nullptr, 16);
        const QSize size = requestedSize.isValid() ? requestedSize : defaultBrandMarkSize;
        response->start([colour, size](CancellationToken, KestrovaneIconClient::Completion done) {
            const auto mark = KestrovaneBrandMark::image(size);
            done(mark ? std::optional(mark->tinted(colour)) : std::nullopt);
        });
    } else if (id.startsWith(workspacePrefix)) {
        // For "workspace/32x24-trimmed/%2Fa" the drawing is "32x24-trimmed"; the path starts after
        // 10 + 13 + 1 characters, and the sides are 32 and 24. Slashes inside the path are still
        // encoded, so the first one ends the drawing.
        const QString drawing = id.mid(workspacePrefix.size()).section(QLatin1Char('/'), 0, 0);
        const auto path =
            QUrl::fromPercentEncoding(id.mid(workspacePrefix.size() + drawing.size() + 1).toLatin1()).toStdString();
        const bool trimmed = drawing.endsWith(trimmedSuffix);
        const QStringList sides = drawing.chopped(trimmed ? trimmedSuffix.size() : 0).split(QLatin1Char('x'));
        // Without exactly two sides the size stays the default QSizeF, which is invalid, and the
        // load below answers with no icon.
        const QSizeF size = sides.size() == 2 ? QSizeF(sides[0].toDouble(), sides[1].toDouble()) : QSizeF();
        response->start(
            [client = client_, path, size, trimmed](CancellationToken token, KestrovaneIconClient::Completion done) {
                if (!client.workspaceFileIcon || !size.isValid()) {
                    done(std::nullopt);
                    return;
                }
                client.workspaceFileIcon(path, size, trimmed, std::move(token), std::move(done));
            });
    } else if (auto found =
                   id.startsWith(commandPrefix)
                       ? command(QUrl::fromPercentEncoding(id.mid(commandPrefix.size()).toLatin1()).toStdString())
                       : std::nullopt) {
        response->start([client = client_, command = std::move(*found)](CancellationToken token,
                                                                        KestrovaneIconClient::Completion done) {
            if (!client.commandIcon) {
                done(std::nullopt);
                return;
            }
            client.commandIcon(command, std::move(token), std::move(done));
        });
    } else {
        response->start([](CancellationToken, KestrovaneIconClient::Completion done) { done(std::nullopt); });
    }
    return response;
}

} // namespace kestrovane
