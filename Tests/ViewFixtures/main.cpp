#include "ViewFixture.hpp"

#include "KestrovaneViewToolkit/SceneGraphRendering.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>
#include <cstring>

using namespace kestrovane;

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "kestrovane-view-fixture: %s\n", qPrintable(message));
    return 1;
}

} // namespace

// kestrovane-view-fixture --backend software|opengl FIXTURE.json OUTPUT.png
// Draws the view a fixture file describes on the chosen scene-graph backend into a PNG.
int main(int argc, char** argv) {
    if (argc != 5 || std::strcmp(argv[1], "--backend") != 0 ||
        (std::strcmp(argv[2], "software") != 0 && std::strcmp(argv[2], "opengl") != 0)) {
        return fail(QStringLiteral("usage: kestrovane-view-fixture --backend software|opengl FIXTURE.json OUTPUT.png"));
    }
    const bool software = std::strcmp(argv[2], "software") == 0;
    QQuickWindow::setGraphicsApi(software ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL);
    SceneGraphRendering::setShadersRender(!software);
    QGuiApplication application(argc, argv);

    QFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
    }
    QString error;
    const auto request = ViewFixture::parse(file.readAll(), error);
    if (!request) {
        return fail(QStringLiteral("%1: %2").arg(file.fileName(), error));
    }
    const QImage image = ViewFixture::render(ViewFixture::engine(), *request, error);
    // Its image reader thread must stop while the application still runs, or exit waits for it forever.
    releasePlatformQmlEngine();
    if (image.isNull()) {
        return fail(QStringLiteral("%1: %2").arg(file.fileName(), error));
    }
    const QString output = QString::fromLocal8Bit(argv[4]);
    if (!image.save(output, "PNG")) {
        return fail(QStringLiteral("cannot write %1").arg(output));
    }
    return 0;
}
