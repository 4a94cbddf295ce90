/*
 * Fetches one image at a time and picks the route by the address. Local files, resources and
 * synchronous providers answer through `done_` before load returns; an asynchronous provider
 * leaves a pending response, which finishResponse turns into an image later. Both load and the
 * destructor go through cancel first, so an older response cannot answer in place of a newer one.
 */
#include "KestrovaneViewToolkit/Images/QmlImageLoader.hpp"

#include <QQmlEngine>
#include <QQuickImageProvider>

#include <memory>

namespace kestrovane {
namespace {

QImage loadProvidedImage(QQuickImageProvider& provider, const QString& id, QSize requestedSize) {
    QSize size;
    switch (provider.imageType()) {
    case QQmlImageProviderBase::Image:
        return provider.requestImage(id, &size, requestedSize);
    case QQmlImageProviderBase::Pixmap:
        return provider.requestPixmap(id, &size, requestedSize).toImage();
    default:
        return {};
    }
}

} // namespace

QmlImageLoader::QmlImageLoader(QObject* parent, Done done) : QObject(parent), done_(std::move(done)) {}

QmlImageLoader::~QmlImageLoader() {
    cancel();
}

void QmlImageLoader::load(QQmlEngine* engine, const QUrl& source, QSize requestedSize) {
    cancel();
    if (source.isLocalFile()) {
        done_(QImage(source.toLocalFile()));
        return;
    }
    if (source.scheme() == QLatin1String("qrc")) {
        // QImage reads resources by a colon path: "qrc:/a.png" becomes ":/a.png".
        done_(QImage(QLatin1Char(':') + source.path()));
        return;
    }
    auto* provider =
        source.scheme() == QLatin1String("image") && engine != nullptr ? engine->imageProvider(source.host()) : nullptr;
    if (provider == nullptr) {
        done_({});
        return;
    }
    // The id is the address after "image://<provider>/", as QML's own images take it.
    const QString id = source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    // The image type decides which cast below is valid, so it must be checked before either.
    if (provider->imageType() != QQmlImageProviderBase::ImageResponse) {
        done_(loadProvidedImage(*static_cast<QQuickImageProvider*>(provider), id, requestedSize));
        return;
    }
    pending_ = static_cast<QQuickAsyncImageProvider*>(provider)->requestImageResponse(id, requestedSize);
    // Queued, so finishResponse runs from this object's event loop and not inside the emitting
    // call.
    connect(pending_, &QQuickImageResponse::finished, this, &QmlImageLoader::finishResponse, Qt::QueuedConnection);
}

void QmlImageLoader::cancel() {
    if (!pending_) {
        return;
    }
    // The response still answers `finished` after a cancel; it deletes itself then.
    disconnect(pending_, nullptr, this, nullptr);
    // Connected before the cancel, since a response may emit `finished` from within it.
    connect(pending_, &QQuickImageResponse::finished, pending_, &QObject::deleteLater);
    pending_->cancel();
    pending_.clear();
}

void QmlImageLoader::finishResponse() {
    if (!pending_) {
        return;
    }
    QQuickImageResponse* response = pending_;
    // Cleared before `done_` runs, so that a callback starting a new load keeps its own pending
    // response.
    pending_.clear();
    QImage image;
    if (response->errorString().isEmpty()) {
        const std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
        image = factory ? factory->image() : QImage();
    }
    response->deleteLater();
    done_(std::move(image));
}

} // namespace kestrovane
