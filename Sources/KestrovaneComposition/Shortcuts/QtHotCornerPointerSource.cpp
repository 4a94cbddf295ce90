/*
 * Supplies the hot-corner monitor with the pointer, the screens and a motion watch taken from Qt.
 * Positions are flipped at the primary screen's height, which is read anew on each call, so they
 * follow a changed screen layout.
 */
#include "KestrovaneComposition/Shortcuts/QtHotCornerPointerSource.hpp"

#include "Platform/X11/QtX11Connection.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace kestrovane {
namespace {

double primaryScreenHeight() {
    const auto* primary = QGuiApplication::primaryScreen();
    // Without a primary screen the height is 0, and flipping merely negates y.
    return primary ? primary->geometry().height() : 0;
}

} // namespace

HotCornerPointerSource qtHotCornerPointerSource() {
    return {
        [] {
            const auto position = QCursor::pos();
            return HotCornerPoint{static_cast<double>(position.x()), primaryScreenHeight() - position.y()};
        },
        [] {
            const auto flip = primaryScreenHeight();
            std::vector<HotCornerRect> frames;
            for (const auto* screen : QGuiApplication::screens()) {
                const auto geometry = screen->geometry();
                // The y of a frame is its lower edge, so its height is subtracted too: with a
                // primary height of 1080, a screen at y 200 that is 800 high gets 1080 - 200 - 800
                // = 80.
                frames.push_back({static_cast<double>(geometry.x()), flip - geometry.y() - geometry.height(),
                                  static_cast<double>(geometry.width()), static_cast<double>(geometry.height())});
            }
            return frames;
        },
        [](std::function<void()> moved) -> std::unique_ptr<PointerMotionWatch> {
            // Under Wayland an X server sees the pointer only over its own windows.
            return qtX11Connection() != nullptr ? X11PointerMotion::watch(std::move(moved)) : nullptr;
        },
    };
}

} // namespace kestrovane
