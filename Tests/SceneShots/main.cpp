// kestrovane-scene-shots --backend software|opengl OUTPUT_DIR
// Drives the launcher scene, assembled as the application assembles it over fixture
// files, through its states and saves the panel window in each as
// OUTPUT_DIR/<state>-<backend>.png. Fails when a picture comes out blank. Needs an X
// display, e.g.:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" kestrovane-scene-shots --backend opengl shots
#include "KestrovaneCompositionTests/Launcher/LauncherScenePanelAssembly.hpp"
#include "KestrovaneViewToolkit/SceneGraphRendering.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionFeedbackSession.hpp"
#include "Platform/Icons/KestrovaneIconPlatformFactory.hpp"
#include "Support/TestFiles.hpp"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::testing;

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "kestrovane-scene-shots: %s\n", qPrintable(message));
    return 1;
}

// Lets the views' springs and fades come to rest on Qt's animation clock, running the
// launcher's due work meanwhile without moving its fake clock.
void settleOnScreen(LauncherScenePanelAssembly& scene) {
    const QDeadlineTimer rest(900);
    while (!rest.hasExpired()) {
        scene.f.settle();
        scene.animations.finishAll();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Blank: one colour, or nothing but black and transparency.
bool isBlank(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    bool varies = false;
    bool hasLight = false;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb pixel = image.pixel(x, y);
            varies = varies || pixel != first;
            hasLight = hasLight || (qAlpha(pixel) > 0 && qGray(pixel) > 24);
        }
    }
    return !varies || !hasLight;
}

QQuickItem* searchHeader(const LauncherScenePanelAssembly& scene) {
    const auto items = scene.root->findChildren<QQuickItem*>();
    for (auto* item : items) {
        if (QByteArray(item->metaObject()->className()).startsWith("LauncherSearchHeaderView")) {
            return item;
        }
    }
    return nullptr;
}

// The loading morph held at `progress`, where the header's spring would pass through it.
void holdLoadingMorph(LauncherScenePanelAssembly& scene, double progress) {
    scene.f.type("budget");
    if (auto* header = searchHeader(scene)) {
        header->setProperty("loadingMorphProgress", progress);
    }
}

// A calculator answer over a list that still holds an application.
constexpr const char* answerQuery = "12*3";

// An application whose entry names an icon file and a picture among the files, both
// drawn through the desktop's icon lookup and the image files they name.
void writeIconFixtures(const LauncherScenePanelAssembly& scene) {
    const auto& root = scene.f.root.path();
    std::filesystem::create_directories(root / "icons");
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(52, 120, 246));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(4, 4, 56, 56), 14, 14);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(20, 20, 24, 24));
    painter.end();
    icon.save(QString::fromStdString((root / "icons/atlas.png").string()));
    writeFile(root / "data/applications/org.example.Atlas.desktop",
              "[Desktop Entry]\nType=Application\nName=Atlas Maps\nExec=atlas\nIcon=" +
                  (root / "icons/atlas.png").string() + "\n");
    QImage photo(96, 64, QImage::Format_RGB32);
    photo.fill(QColor(240, 170, 60));
    QPainter sky(&photo);
    sky.fillRect(QRect(0, 0, 96, 36), QColor(90, 160, 230));
    sky.end();
    photo.save(QString::fromStdString((root / "files/atlas-photo.png").string()));
}

// The icons the application draws: the desktop's icon lookup and image files.
KestrovaneIconClient liveIcons(LauncherScenePanelAssembly& scene) {
    HTTPDataClient offline{.boundedData = [](const HTTPRequest&, std::int64_t, const CancellationToken&,
                                             HTTPDataClient::Completion completion) {
        completion(HTTPDataError(HTTPDataError::Kind::cannotConnectToHost));
    }};
    return KestrovaneIconPlatformFactory::live(scene.f.main, scene.f.pool,
                                               KestrovaneIconPlatformFactory::liveWorkspace(), std::move(offline),
                                               scene.f.root.path() / "RemoteIcons", 1.0);
}

struct Shot {
    const char* name;
    std::function<void(LauncherScenePanelAssembly&)> drive;
    LauncherPresentationRequest request = LauncherPresentationRequest::Home{};
};

// The loading morph's states come last: holding the morph replaces the header's binding.
const std::vector<Shot>& shots() {
    using Scene = LauncherScenePanelAssembly;
    static const std::vector<Shot> all = {
        {"empty-query", [](Scene&) {}},
        {"results-with-sections", [](Scene& scene) { scene.f.type("budget"); }},
        {"inline-answer-collapsed", [](Scene& scene) { scene.f.type(answerQuery); }},
        {"inline-answer-expanded",
         [](Scene& scene) {
             scene.f.type(answerQuery);
             scene.press(Qt::Key_Down);
             scene.press(Qt::Key_Return);
         }},
        {"scope-with-back-button", [](Scene&) {},
         LauncherPresentationRequest::OpenEntryPoint{"system:clipboard-history"}},
        {"palette-open",
         [](Scene& scene) {
             scene.f.type("budget");
             scene.press(Qt::Key_K, Qt::ControlModifier);
         }},
        {"system-menu-feedback",
         [](Scene& scene) {
             scene.f.type("budget");
             // A finished run: its feedback goes away on the launcher's clock before the next state.
             auto& feedback = scene.f.assembly->sceneModel().feedback;
             feedback.beginRunning("budget", "Budget Planner");
             feedback.finish("budget", CommandExecutionFeedback::Phase::success, "Budget Planner");
         }},
        {"system-menu-open",
         [](Scene& scene) {
             scene.f.type("budget");
             QMetaObject::invokeMethod(scene.item("systemMenu"), "pressed");
         }},
        {"inline-arguments-focused",
         [](Scene& scene) {
             const auto budget = "app:" + scene.f.budgetEntry.string();
             scene.f.inlineArguments[budget] = {
                 LauncherInlineArgument(budget, "sheet", "Sheet", "Sheet", std::nullopt, true, false),
                 LauncherInlineArgument(budget, "year", "Year", "Year", std::nullopt, false, true)};
             scene.f.type("budget");
             // Chosen with the keyboard, the command's first blank required argument takes the focus.
             scene.press(Qt::Key_Down);
             scene.press(Qt::Key_Up);
         }},
        {"application-and-file-icons", [](Scene& scene) { scene.f.type("atlas"); }},
        {"loading-morph-0", [](Scene& scene) { holdLoadingMorph(scene, 0); }},
        {"loading-morph-0.5", [](Scene& scene) { holdLoadingMorph(scene, 0.5); }},
        {"loading-morph-1", [](Scene& scene) { holdLoadingMorph(scene, 1); }},
    };
    return all;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::strcmp(argv[1], "--backend") != 0 ||
        (std::strcmp(argv[2], "software") != 0 && std::strcmp(argv[2], "opengl") != 0)) {
        return fail(QStringLiteral("usage: kestrovane-scene-shots --backend software|opengl OUTPUT_DIR"));
    }
    const QString backend = QString::fromLatin1(argv[2]);
    const bool software = backend == QLatin1String("software");
    QQuickWindow::setGraphicsApi(software ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL);
    SceneGraphRendering::setShadersRender(!software);
    QApplication application(argc, argv);
    // The pointer rests off the panel, so no row shows the hover highlight.
    QCursor::setPos(0, 0);
    const QDir output(QString::fromLocal8Bit(argv[3]));
    if (!output.mkpath(QStringLiteral("."))) {
        return fail(QStringLiteral("cannot make %1").arg(output.path()));
    }

    LauncherScenePanelAssembly scene;
    writeFile(scene.f.root.path() / "data/applications/org.example.Sum.desktop",
              "[Desktop Entry]\nType=Application\nName=Sum 12*3 Sheets\nExec=sum\n");
    writeIconFixtures(scene);
    scene.iconClient = liveIcons(scene);
    scene.prepare();
    int failures = 0;
    for (const auto& shot : shots()) {
        scene.controller->show(shot.request);
        scene.settle();
        shot.drive(scene);
        settleOnScreen(scene);
        const QImage image = scene.window()->grabWindow();
        const QString file = output.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(shot.name), backend));
        if (image.isNull() || isBlank(image)) {
            failures += fail(QStringLiteral("%1 came out blank").arg(QLatin1String(shot.name)));
        } else if (!image.save(file, "PNG")) {
            failures += fail(QStringLiteral("cannot write %1").arg(file));
        } else {
            std::printf("%s\n", qPrintable(file));
        }
        // The next state starts from home, as after a completed command.
        scene.controller->handleCommandCompleted();
        scene.settle();
    }
    return failures == 0 ? 0 : 1;
}
