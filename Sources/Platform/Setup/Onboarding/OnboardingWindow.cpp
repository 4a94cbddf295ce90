/*
 * Fixes the surface window to one size by setting equal minimum and maximum sizes before resizing
 * to it.
 */
#include "Platform/Setup/Onboarding/OnboardingWindow.hpp"

namespace kestrovane {

OnboardingWindow::OnboardingWindow(std::function<void()> willClose)
    : OnboardingSurfaceWindow(QStringLiteral("Welcome to Kestrovane"), {}, cornerRadius, std::move(willClose)) {
    setMinimumSize(QSize(width, height));
    setMaximumSize(QSize(width, height));
    resize(width, height);
}

} // namespace kestrovane
