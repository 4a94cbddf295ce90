#pragma once

#include "Platform/Setup/Onboarding/OnboardingSurfaceWindow.hpp"

namespace kestrovane {

// The onboarding's own window: 620 by 660, not resizable, on the taskbar. Alt+F4 and
// the taskbar's close reach `willClose` first.
class OnboardingWindow final : public OnboardingSurfaceWindow {
public:
    static constexpr int width = 620;
    static constexpr int height = 660;
    // The corners of the onboarding view's backdrop.
    static constexpr double cornerRadius = 38;

    explicit OnboardingWindow(std::function<void()> willClose);
};

} // namespace kestrovane
