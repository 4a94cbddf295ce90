#pragma once

#include <QQuickWindow>

#include <functional>

namespace kestrovane {

// The onboarding's own window: frameless, 620 by 660, not resizable, on the taskbar,
// translucent with its content's rounded corners where a compositor runs and opaque
// otherwise. Every close, the controller's and the window manager's (Alt+F4, the
// taskbar), reaches `willClose` first.
class OnboardingWindow final : public QQuickWindow {
    Q_OBJECT

public:
    static constexpr int width = 620;
    static constexpr int height = 660;

    explicit OnboardingWindow(std::function<void()> willClose);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> willClose_;
};

} // namespace kestrovane
