/*
 * Sets up an engine and a window, then places a root item in that window and runs the main loop
 * until it can take keys.
 */
#include "Support/Qt/QuickTestScene.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace kestrovane::test {

QuickTestScene::QuickTestScene() : engine_(std::make_unique<QQmlEngine>()), window_(std::make_unique<QQuickWindow>()) {
    // Where the feature modules find the toolkit's components.
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

QuickTestScene::~QuickTestScene() {
    root_.reset();
    window_.reset();
    engine_.reset();
}

bool QuickTestScene::show(std::unique_ptr<QQuickItem> root, QSize size) {
    if (!root) {
        return false;
    }
    // Destroys the root shown before, if any.
    root_ = std::move(root);
    window_->resize(size);
    // This sets only the visual parent; `root_` still owns the item.
    root_->setParentItem(window_->contentItem());
    root_->setSize(size);
    window_->show();
    window_->requestActivate();
    // Exposure and activation arrive as events, so the loop must run before either holds.
    return processEventsUntil([this] { return window_->isExposed() && window_->isActive(); });
}

} // namespace kestrovane::test
