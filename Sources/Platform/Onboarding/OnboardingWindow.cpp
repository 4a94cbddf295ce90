/*
 * Sets up the fixed-size welcome window, choosing a transparent or an opaque background once, at
 * construction, and tells its owner when it closes.
 */
#include "Platform/Onboarding/OnboardingWindow.hpp"

#include "Platform/Windows/DesktopCompositing.hpp"

namespace kestrovane {

OnboardingWindow::OnboardingWindow(std::function<void()> willClose) : willClose_(std::move(willClose)) {
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    setTitle(QStringLiteral("Welcome to Kestrovane"));
    setMinimumSize(QSize(width, height));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    setMaximumSize(QSize(width, height));
    resize(width, height);
    // Without a compositor the clear corners would show black: the window stays square.
    if (isDesktopCompositingActive()) {
        auto surface = format();
        surface.setAlphaBufferSize(8);
        setFormat(surface);
        setColor(Qt::transparent);
    } else {
        setColor(QColor::fromRgbF(0.09F, 0.09F, 0.106F));
    }
}

void OnboardingWindow::closeEvent(QCloseEvent* event) {
    QQuickWindow::closeEvent(event);
    // Calling an empty std::function throws, so a window made without a callback skips it.
    if (willClose_) {
        willClose_();
    }
}

} // namespace kestrovane
