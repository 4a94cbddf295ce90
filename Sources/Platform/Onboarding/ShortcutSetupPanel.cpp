/*
 * Sets up the shortcut setup's frameless panel, which stays on top, is transparent only under a
 * compositor, and notifies its owner when closed.
 */
#include "Platform/Onboarding/ShortcutSetupPanel.hpp"

#include "Platform/Windows/DesktopCompositing.hpp"

namespace kestrovane {

ShortcutSetupPanel::ShortcutSetupPanel(std::function<void()> willClose) : willClose_(std::move(willClose)) {
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTitle(QStringLiteral("Set up Ctrl Space"));
    // Without a compositor the clear corners would show black: the panel stays square.
    if (isDesktopCompositingActive()) {
        auto surface = format();
        surface.setAlphaBufferSize(8);
        setFormat(surface);
        setColor(Qt::transparent);
    } else {
        setColor(QColor::fromRgbF(0.09F, 0.09F, 0.106F));
    }
}

void ShortcutSetupPanel::closeEvent(QCloseEvent* event) {
    // The base class handles the event first; the callback then runs without checking whether the
    // event is still accepted.
    QQuickWindow::closeEvent(event);
    if (willClose_) {
        willClose_();
    }
}

} // namespace kestrovane
