#pragma once

#include <QSize>

#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace kestrovane::test {

// A Qt Quick scene for a view test: an engine that finds the program's QML modules, and a
// window that shows one root item, active as the keyboard needs it. The root goes
// before the window, the window before the engine.
class QuickTestScene {
public:
    QuickTestScene();
    ~QuickTestScene();
    QuickTestScene(const QuickTestScene&) = delete;
    QuickTestScene& operator=(const QuickTestScene&) = delete;

    [[nodiscard]] QQmlEngine& engine() { return *engine_; }
    [[nodiscard]] QQuickWindow& window() { return *window_; }
    [[nodiscard]] QQuickItem* root() const { return root_.get(); }

    // Shows `root` filling a window of `size`; false when the window never came up active.
    [[nodiscard]] bool show(std::unique_ptr<QQuickItem> root, QSize size);

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QQuickItem> root_;
};

} // namespace kestrovane::test
