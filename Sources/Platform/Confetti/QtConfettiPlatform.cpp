#include "KestrovaneShared/Logger.hpp"
#include "KestrovaneShared/MainExecutor.hpp"
#include "LauncherFeature/Confetti/ConfettiPresentationService.hpp"
#include "Platform/Confetti/ConfettiEmitterViewModel.hpp"
#include "Platform/Windows/DesktopCompositing.hpp"
#include "Platform/Windows/KestrovanePlatformBundle.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSoundEffect>

#include <memory>
#include <random>

namespace kestrovane {
namespace {

const Logger& logger() {
    static const Logger instance("Confetti");
    return instance;
}

ConfettiEmitterLayer::Uniform freshUniform() {
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine](double low, double high) { return std::uniform_real_distribution<double>(low, high)(*engine); };
}

// A click-through window over the whole of `screen`, above other windows and off the
// taskbar, showing the emitter view.
std::shared_ptr<QQuickWindow> makeOverlayWindow(QScreen* screen, const ConfettiEmitterLayer::Uniform& uniform) {
    auto window = std::make_shared<QQuickWindow>();
    window->setScreen(screen);
    window->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                     Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint);
    window->setColor(Qt::transparent);
    window->setGeometry(screen->geometry());

    QString error;
    auto created = createPlatformQmlView(
        QStringLiteral("ConfettiEmitterView.qml"),
        {{QStringLiteral("layers"), confettiEmitterViewLayers(screen->geometry().size(), uniform)}}, error);
    if (!created) {
        logger().error("the confetti view did not load: " + error.toStdString());
        return window;
    }
    auto* view = created.release();
    view->setParent(window.get());
    view->setParentItem(window->contentItem());
    view->setSize(screen->geometry().size());
    return window;
}

std::vector<ConfettiOverlay> makeLiveOverlays() {
    if (!isDesktopCompositingActive()) {
        // Without a compositor the transparent windows would black out every screen.
        logger().info("no compositor: confetti plays its cheer only");
        return {};
    }
    const auto uniform = freshUniform();
    std::vector<ConfettiOverlay> overlays;
    for (auto* screen : QGuiApplication::screens()) {
        auto window = makeOverlayWindow(screen, uniform);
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
// player is made on the first cheer, so the sound system is not set up at start.
ConfettiSound makeLiveSound() {
    auto player = std::make_shared<std::unique_ptr<QSoundEffect>>();
    return {
        [player] {
            if (!*player) {
                const auto relative = QStringLiteral("Sounds/mixkit-happy-crowd-cheer-975.wav");
                if (!QFile::exists(KestrovanePlatformBundle::path(relative))) {
                    return;
                }
                *player = std::make_unique<QSoundEffect>();
                (*player)->setSource(KestrovanePlatformBundle::url(relative));
            }
            (*player)->stop();
            (*player)->play();
        },
        [player] {
            if (*player) {
                (*player)->stop();
            }
        },
    };
}

} // namespace

std::unique_ptr<ConfettiPresentationService> ConfettiPresentationService::live(MainExecutor& main) {
    return std::make_unique<ConfettiPresentationService>(
        makeLiveOverlays, makeLiveSound(),
        [&main](double delaySeconds, std::function<void()> action) {
            const auto token = main.postAfter(
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(delaySeconds)),
                std::move(action));
            return ConfettiScheduledAction{[token] { token.cancel(); }};
        },
        liveVisibleDuration);
}

} // namespace kestrovane
