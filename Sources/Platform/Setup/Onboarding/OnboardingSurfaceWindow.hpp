#pragma once

#include <QQuickWindow>

#include <functional>

namespace kestrovane {

// A frameless window in the onboarding's dark look, its content's rounded corners
// `cornerRadius` wide: translucent where a compositor runs; otherwise opaque and cut
// to that rounded shape, so no dark square corners stand around the content. Every
// close, the controller's and the window manager's, reaches `willClose` first.
class OnboardingSurfaceWindow : public QQuickWindow {
    Q_OBJECT

public:
    OnboardingSurfaceWindow(const QString& title, Qt::WindowFlags extraFlags, double cornerRadius,
                            std::function<void()> willClose);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Cuts the window to the rounded content at its size now.
    void shapeToCorners();

    double cornerRadius_;
    bool isShapedToCorners_;
    std::function<void()> willClose_;
};

} // namespace kestrovane
