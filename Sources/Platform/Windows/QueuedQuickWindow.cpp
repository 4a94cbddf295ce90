/*
 * Queues requests for one lazily made window and runs them in order. While asking_ is true a turn
 * holds the window and new requests only wait; endTurn clears it and starts the next one.
 */
#include "Platform/Windows/QueuedQuickWindow.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "Platform/Windows/PlatformQmlEngine.hpp"

#include <QQuickItem>
#include <QQuickWindow>

namespace kestrovane {
namespace {

const Logger& queuedWindowLogger() {
    static const Logger instance("QueuedQuickWindow");
    return instance;
}

} // namespace

QueuedQuickWindow::QueuedQuickWindow(View view) : view_(std::move(view)) {}

QueuedQuickWindow::~QueuedQuickWindow() = default;

QQuickWindow* QueuedQuickWindow::window() const {
    return asking_ ? window_.get() : nullptr;
}

QQuickItem* QueuedQuickWindow::view() const {
    return asking_ ? item_ : nullptr;
}

void QueuedQuickWindow::enqueue(Turn turn) {
    turns_.push_back(std::move(turn));
    if (!asking_) {
        showNext();
    }
}

void QueuedQuickWindow::endTurn(OnceCallable<void()> then) {
    // Cleared before `then` runs, so a request queued inside `then` can start the oldest waiting
    // turn at once; the check after it keeps a second turn from starting over that one.
    asking_ = false;
    if (window_) {
        window_->hide();
    }
    then();
    if (!asking_) {
        showNext();
    }
}

void QueuedQuickWindow::showNext() {
    if (turns_.empty()) {
        return;
    }
    if (!window_ && !makeWindow()) {
        // Without a window each waiting turn gets nulls and asking_ stays false, so a later
        // request tries to make the window again.
        while (!turns_.empty()) {
            auto turn = std::move(turns_.front());
            turns_.pop_front();
            turn(nullptr, nullptr);
        }
        return;
    }
    asking_ = true;
    auto turn = std::move(turns_.front());
    turns_.pop_front();
    turn(window_.get(), item_);
}

bool QueuedQuickWindow::makeWindow() {
    auto window = std::make_unique<QQuickWindow>();
    window->setFlags(view_.flags);
    QString error;
    auto item = createPlatformQmlView(view_.fileName, view_.properties, error);
    if (!item) {
        queuedWindowLogger().error(view_.fileName.toStdString() + " did not load: " + error.toStdString());
        return false;
    }
    item_ = item.release();
    item_->setParentItem(window->contentItem());
    // The visual parent does not own the item; this parent makes the window delete it.
    item_->setParent(window.get());
    window_ = std::move(window);
    if (view_.configure) {
        view_.configure(*window_, *item_);
    }
    return true;
}

} // namespace kestrovane
