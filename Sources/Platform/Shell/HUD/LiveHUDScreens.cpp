/*
 * Finds the screen under a point, or the primary one, asking Qt afresh at each call so that no
 * screen pointer is kept. Both paths end in describe, which turns a missing screen into no value.
 */
#include "Platform/Shell/HUD/LiveHUDScreens.hpp"

#include "Platform/Shell/HUD/KestrovaneHUDQtGeometry.hpp"

#include <QGuiApplication>
#include <QScreen>

namespace kestrovane {
namespace {

std::optional<KestrovaneHUDScreen> describe(const QScreen* screen) {
    if (screen == nullptr) {
        return std::nullopt;
    }
    return KestrovaneHUDScreen{hudRect(screen->geometry()), hudRect(screen->availableGeometry())};
}

} // namespace

KestrovaneHUDScreens liveHUDScreens() {
    return {
        [](ScreenPoint point) { return describe(QGuiApplication::screenAt(qtPoint(point).toPoint())); },
        [] {
            if (auto* primary = QGuiApplication::primaryScreen()) {
                return describe(primary);
            }
            // Without a primary screen the first listed one serves.
            const auto screens = QGuiApplication::screens();
            return screens.isEmpty() ? std::nullopt : describe(screens.first());
        },
    };
}

} // namespace kestrovane
