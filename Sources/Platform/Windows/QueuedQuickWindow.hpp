#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <QString>
#include <QVariantMap>

#include <deque>
#include <functional>
#include <memory>

class QQuickItem;
class QQuickWindow;

namespace kestrovane {

// One Qt Quick window that asks one thing at a time. Requests wait their turn;
// the window and its view, a component of the shell's QML module, are made for
// the first one. A turn lasts until its owner ends it. Main thread only.
class QueuedQuickWindow {
public:
    struct View {
        // The component as platformQmlComponentUrl names it, e.g. "RuntimePromptView.qml", and its
        // required properties.
        QString fileName;
        QVariantMap properties;
        Qt::WindowFlags flags;
        // Runs once on the new window and its view, before the first turn.
        std::function<void(QQuickWindow& window, QQuickItem& view)> configure = {};
    };
    // Shows one request in the window; null when the window cannot be made, and
    // then the turn is already over.
    using Turn = OnceCallable<void(QQuickWindow* window, QQuickItem* view)>;

    explicit QueuedQuickWindow(View view);
    ~QueuedQuickWindow();
    QueuedQuickWindow(const QueuedQuickWindow&) = delete;
    QueuedQuickWindow& operator=(const QueuedQuickWindow&) = delete;

    void enqueue(Turn turn);
    // Hides the window, runs `then`, and gives the next request its turn.
    void endTurn(OnceCallable<void()> then);

    [[nodiscard]] bool isAsking() const { return asking_; }
    // The window of the request being asked, and its view; null between requests.
    [[nodiscard]] QQuickWindow* window() const;
    [[nodiscard]] QQuickItem* view() const;

private:
    void showNext();
    [[nodiscard]] bool makeWindow();

    View view_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* item_ = nullptr;
    std::deque<Turn> turns_;
    bool asking_ = false;
};

} // namespace kestrovane
