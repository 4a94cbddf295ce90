#pragma once

#include <QQuickWindow>

#include <functional>

namespace kestrovane {

// A frameless window in the onboarding's dark look: translucent with its content's
// rounded corners where a compositor runs, opaque otherwise. Every close, the
// controller's and the window manager's, reaches `willClose` first.
class OnboardingSurfaceWindow : public QQuickWindow {
    Q_OBJECT

public:
    OnboardingSurfaceWindow(const QString& title, Qt::WindowFlags extraFlags, std::function<void()> willClose);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> willClose_;
};

} // namespace kestrovane
