#pragma once

#include "Platform/Setup/Onboarding/OnboardingSurfaceWindow.hpp"

namespace kestrovane {

// The shortcut setup's floating panel: kept above other windows, on the current
// desktop and left there when the application goes to the background; its content
// drags it by the background.
class ShortcutSetupPanel final : public OnboardingSurfaceWindow {
public:
    // The corners of the setup view's backdrop.
    static constexpr double cornerRadius = 28;

    explicit ShortcutSetupPanel(std::function<void()> willClose)
        : OnboardingSurfaceWindow(QStringLiteral("Set up Ctrl Space"), Qt::WindowStaysOnTopHint, cornerRadius,
                                  std::move(willClose)) {}
};

} // namespace kestrovane
