// kestrovane-scene-shots --backend software|opengl OUTPUT_DIR
// Drives the launcher scene, assembled as the application assembles it over fixture
// files, through its states and saves the panel window in each as
// OUTPUT_DIR/<state>-<backend>.png. Fails when a picture comes out blank or shows a
// fault: layers that collide, a row showing through the footer, a text cut without
// "…", a highlight on another row than the selected one; or when the views' QML warns
// on the way to a state (a value of the wrong type, say). Needs an X display, e.g.:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" kestrovane-scene-shots --backend opengl shots
// Without one it exits 77 (skipped).
#include "KestrovaneCompositionTests/Launcher/SteppedAnimationClock.hpp"
#include "KestrovaneViewToolkit/SceneGraphRendering.hpp"
#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"
#include "SceneShotChecks.hpp"
#include "SceneShotStates.hpp"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QQmlError>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

constexpr int skipped = 77;

int fail(const QString& message) {
    std::fprintf(stderr, "kestrovane-scene-shots: %s\n", qPrintable(message));
    return 1;
}

// One state's picture saved, or the reasons it is wrong. `qmlWarnings` holds what the
// views' QML reported since the last state; they count against this one.
int shoot(LauncherScenePanelAssembly& scene, SteppedAnimationClock& animationClock, const SceneShot& shot,
          const QDir& output, const QString& backend, QStringList& qmlWarnings) {
    scene.controller->show(shot.request);
    scene.settle();
    shot.drive(scene);
    animationClock.settle(scene);
    const QImage picture = scene.window()->grabWindow();
    const QString name = QLatin1String(shot.name);
    const QString file = output.filePath(QStringLiteral("%1-%2.png").arg(name, backend));
    if (picture.isNull() || isBlank(picture)) {
        return fail(QStringLiteral("%1 came out blank").arg(name));
    }
    if (!picture.save(file, "PNG")) {
        return fail(QStringLiteral("cannot write %1").arg(file));
    }
    std::printf("%s\n", qPrintable(file));
    const auto& publication = scene.scene();
    int failures = 0;
    for (const auto& fault : sceneFaults(*scene.root, publication, picture)) {
        failures += fail(QStringLiteral("%1: %2").arg(name, fault));
    }
    for (const auto& warning : std::exchange(qmlWarnings, {})) {
        failures += fail(QStringLiteral("%1: the views' QML warned on the way: %2").arg(name, warning));
    }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::strcmp(argv[1], "--backend") != 0 ||
        (std::strcmp(argv[2], "software") != 0 && std::strcmp(argv[2], "opengl") != 0)) {
        return fail(QStringLiteral("usage: kestrovane-scene-shots --backend software|opengl OUTPUT_DIR"));
    }
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "kestrovane-scene-shots: skipped: no X display (run it under xvfb-run)\n");
        return skipped;
    }
    const QString backend = QString::fromLatin1(argv[2]);
    const bool software = backend == QLatin1String("software");
    QQuickWindow::setGraphicsApi(software ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL);
    SceneGraphRendering::setShadersRender(!software);
    // Animations advance on the main thread only, where the stepped clock drives them.
    qputenv("QSG_RENDER_LOOP", "basic");
    QApplication application(argc, argv);
    SteppedAnimationClock animationClock;
    // The pointer rests off the panel, so no row shows the hover highlight.
    QCursor::setPos(0, 0);
    const QDir output(QString::fromLocal8Bit(argv[3]));
    if (!output.mkpath(QStringLiteral("."))) {
        return fail(QStringLiteral("cannot make %1").arg(output.path()));
    }

    QStringList qmlWarnings;
    QObject::connect(&platformQmlEngine(), &QQmlEngine::warnings, [&qmlWarnings](const QList<QQmlError>& warnings) {
        for (const auto& warning : warnings) {
            qmlWarnings << warning.toString();
        }
    });
    int failures = 0;
    {
        LauncherScenePanelAssembly scene;
        furnishSceneFixture(scene);
        scene.prepare();
        for (const auto& shot : sceneShots()) {
            failures += shoot(scene, animationClock, shot, output, backend, qmlWarnings);
            // The next state starts from home, as after a completed command, the pointer off the panel.
            QCursor::setPos(0, 0);
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(scene.window(), &leave);
            scene.controller->handleCommandCompleted();
            scene.settle();
        }
    }
    // As the launcher does at quit: the windows are gone, the engine goes before the application.
    releasePlatformQmlEngine();
    return failures == 0 ? 0 : 1;
}
