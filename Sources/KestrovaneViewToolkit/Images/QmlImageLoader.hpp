#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QUrl>

#include <functional>

class QQmlEngine;
class QQuickImageResponse;

namespace kestrovane {

// Loads an image address the way a QML Image would: through the engine's image providers
// (`image://`), from local files or from resources. The result (a null image when the
// load failed) reaches `done` on the main thread; a new load or destruction cancels the
// pending one, whose result is then dropped.
class QmlImageLoader : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(QImage)>;

    QmlImageLoader(QObject* parent, Done done);
    ~QmlImageLoader() override;

    void load(QQmlEngine* engine, const QUrl& source, QSize requestedSize);
    void cancel();

private:
    void finishResponse();

    Done done_;
    QPointer<QQuickImageResponse> pending_;
};

} // namespace kestrovane
