/*
 * Sets up a frameless onboarding window, transparent under a compositor and plain dark without
 * one, and reports its closing to a callback.
 */
#include "Platform/Onboarding/OnboardingSurfaceWindow.hpp"

#include "Platform/Windows/DesktopCompositing.hpp"

namespace kestrovane {

OnboardingSurfaceWindow::OnboardingSurfaceWindow(const QString& title, Qt::WindowFlags extraFlags,
                                                 std::function<void()> willClose)
    : willClose_(std::move(willClose)) {
    setFlags(Qt::Window | Qt::FramelessWindowHint | extraFlags);
    setTitle(title);
    // Without a compositor the clear corners would show black: the window stays square.
    if (isDesktopCompositingActive()) {
        auto surface = format();
        // Transparency needs an alpha channel, and the format must be set before the native window
        // is created, since later changes are not applied to it.
        surface.setAlphaBufferSize(8);
        setFormat(surface);
        setColor(Qt::transparent);
    } else {
        setColor(QColor::fromRgbF(0.09F, 0.09F, 0.106F));
    }
}

void OnboardingSurfaceWindow::closeEvent(QCloseEvent* event) {
    QQuickWindow::closeEvent(event);
    if (willClose_) {
        willClose_();
    }
}

} // namespace kestrovane
