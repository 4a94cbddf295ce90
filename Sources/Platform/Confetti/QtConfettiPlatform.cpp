/*
 * Supplies the confetti service with its live parts: a window per screen, a cheer sound and
 * delayed actions on the main executor. The windows are built when the service calls the overlay
 * factory, while the sound's closures are made along with the service and put off loading the
 * player. Each part is a set of closures that keep what they need alive through shared pointers,
 * so the service handles no Qt types itself.
 */
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "LauncherFeature/Confetti/ConfettiPresentationService.hpp"
#include "Platform/Confetti/ConfettiEmitterViewModel.hpp"
#include "Platform/Confetti/ConfettiPieceImageProvider.hpp"
#include "Platform/Modules/MultimediaBackendModule.hpp"
#include "Platform/Windows/DesktopCompositing.hpp"
#include "Platform/Windows/KestrovanePlatformBundle.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QUrl>

#include <memory>
#include <random>

namespace kestrovane {
namespace {

const Logger& confettiLogger() {
    static const Logger instance("Confetti");
    return instance;
}

// The generator sits behind a shared pointer so that copies of the returned function advance one
// sequence instead of repeating each other's numbers.
ConfettiEmitterLayer::Uniform freshUniform() {
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine](double low, double high) { return std::uniform_real_distribution<double>(low, high)(*engine); };
}

// A click-through window over the whole of `screen`, above other windows and off the
// taskbar, showing the emitter view.
std::shared_ptr<QQuickWindow> makeOverlayWindow(QScreen* screen, const ConfettiEmitterLayer::Uniform& uniform) {
    auto window = std::make_shared<QQuickWindow>();
    window->setScreen(screen);
    // Bypassing the X11 window manager keeps it from placing, decorating or resizing the window.
    window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                     Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint);
    window->setColor(Qt::transparent);
    window->setGeometry(screen->geometry());

    // The provider has to be registered before the view is created, because the view's images are
    // looked up through it.
    ConfettiPieceImageProvider::installUnlessPresent(platformQmlEngine());
    QString error;
    auto created = createPlatformQmlView(
        QStringLiteral("Confetti/ConfettiEmitterView.qml"),
        {{QStringLiteral("layers"), confettiEmitterViewLayers(screen->geometry().size(), uniform)}}, error);
    if (!created) {
        // The window is still returned, empty and transparent, so callers get a usable window even
        // when the view fails to load.
        confettiLogger().error("the confetti view did not load: " + error.toStdString());
        return window;
    }
    // Ownership passes from the smart pointer to the window. The QObject parent decides when the
    // view is deleted and the parent item decides where it is drawn, so both are set.
    auto* view = created.release();
    view->setParent(window.get());
    view->setParentItem(window->contentItem());
    view->setSize(screen->geometry().size());
    return window;
}

std::vector<ConfettiOverlay> makeLiveOverlays() {
    if (!isDesktopCompositingActive()) {
        // Without a compositor the transparent windows would black out every screen.
        confettiLogger().info("no compositor: confetti plays its cheer only");
        return {};
    }
    // All screens draw from one generator, so each gets its own arrangement of pieces.
    const auto uniform = freshUniform();
    std::vector<ConfettiOverlay> overlays;
    for (auto* screen : QGuiApplication::screens()) {
        auto window = makeOverlayWindow(screen, uniform);
        // Both closures hold the window, which therefore lives until the overlay and its copies
        // are gone.
        overlays.push_back({
            [window] {
                window->show();
                window->raise();
            },
            [window] {
                window->hide();
                window->close();
            },
        });
    }
    return overlays;
}

// The crowd cheer from the program's resources; silent when it is missing. The
// player is made on the first cheer, so the multimedia module and the sound system
// are not loaded at start; without the module the log names it once.
ConfettiSound makeLiveSound() {
    struct Cheer {
        std::unique_ptr<SoundEffect> player;
        bool isUnavailable = false;
    };
    // Shared by the two closures below, so that stopping reaches the player the first cheer made.
    auto cheer = std::make_shared<Cheer>();
    return {
        [cheer] {
            // Either failure, a missing file or a missing module, sets the flag for good, so later
            // cheers neither look again nor log again.
            if (!cheer->player && !cheer->isUnavailable) {
                const auto relative = QStringLiteral("Sounds/mixkit-happy-crowd-cheer-975.wav");
                cheer->isUnavailable = !QFile::exists(KestrovanePlatformBundle::path(relative));
                try {
                    if (!cheer->isUnavailable) {
                        cheer->player = MultimediaBackendModule::liveBackend().soundEffect(
                            KestrovanePlatformBundle::url(relative), 1.0f);
                    }
                } catch (const BackendModuleError& error) {
                    cheer->isUnavailable = true;
                    confettiLogger().error(error.what());
                }
            }
            if (cheer->player) {
                cheer->player->play();
            }
        },
        [cheer] {
            // There is no player before the first cheer or after a failed load, and stopping then
            // does nothing.
            if (cheer->player) {
                cheer->player->stop();
            }
        },
    };
}

} // namespace

// The executor is captured by reference and must outlive every use of the scheduling function.
std::unique_ptr<ConfettiPresentationService> ConfettiPresentationService::live(MainExecutor& main) {
    return std::make_unique<ConfettiPresentationService>(
        makeLiveOverlays, makeLiveSound(),
        [&main](double delaySeconds, std::function<void()> action) {
            // The cast drops any fraction of a nanosecond: 1.5 seconds becomes 1,500,000,000 ns.
            const auto token = main.postAfter(
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(delaySeconds)),
                std::move(action));
            return ConfettiScheduledAction{[token] { token.cancel(); }};
        },
        liveVisibleDuration);
}

} // namespace kestrovane
