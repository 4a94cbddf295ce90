#pragma once

#include "LauncherFeature/Panel/LauncherPanelGeometry.hpp"

#include <QQuickWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

namespace kestrovane {

class GlassSurfaceWindowShape;

// The launcher's floating window: frameless, above other windows, on every desktop,
// off the taskbar, dragged by its background, shaped to its glass surfaces.
// It offers every key press to its key handler before the focused item sees it, and
// hosts the launcher view, which fills it. Main thread only.
class LauncherPanel final : public QQuickWindow {
    Q_OBJECT

public:
    // True when the handler consumed the press.
    using KeyHandler = std::function<bool(const QKeyEvent& event)>;

    explicit LauncherPanel(ScreenSize contentSize);
    ~LauncherPanel() override;

    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    // Called when the shown panel loses focus to another window.
    void setOnResignKey(std::function<void()> handler) { onResignKey_ = std::move(handler); }
    // While a prompt or picker the panel opened is up, losing focus to it does not
    // call the handler. Calls nest; each begin is matched by one end.
    void beginResignKeySuspension() { ++resignKeySuspensions_; }
    void endResignKeySuspension() { resignKeySuspensions_ = resignKeySuspensions_ > 0 ? resignKeySuspensions_ - 1 : 0; }
    [[nodiscard]] bool isResignKeySuspended() const { return resignKeySuspensions_ > 0; }
    // Called whenever the window moves or changes size.
    void setOnFrameChanged(std::function<void()> handler) { onFrameChanged_ = std::move(handler); }

    // The launcher view; the panel owns it from now on.
    void setHostedItem(std::unique_ptr<QQuickItem> item);
    [[nodiscard]] QQuickItem* hostedItem() const { return hostedItem_; }

    // The window's frame in bottom-left screen points.
    [[nodiscard]] ScreenRect frame() const;
    void setFrame(const ScreenRect& frame);

    // Asks the window manager for focus (X11), with the user's key-press time when known.
    void requestActivation(std::optional<std::uint32_t> userTimestamp);
    // Takes the keyboard back from a window the panel opened (a prompt): straight away
    // while that window holds it, so that no key typed meanwhile is lost; otherwise
    // through the window manager.
    void takeKeyboardBackFrom(const QWindow& holder);
    // Lets the window manager move the panel with the pressed pointer.
    void moveWithPointer();
    // Drops any unfinished input-method composition and takes focus off the text fields.
    void endTextEditing();
    // The process of the window that was active when the panel last showed, where
    // pasting goes back to; none when unknown or when it was this application.
    [[nodiscard]] std::optional<std::int32_t> previousApplicationProcess() const { return previousApplicationProcess_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void layoutContent();

    KeyHandler keyHandler_;
    std::function<void()> onResignKey_;
    int resignKeySuspensions_ = 0;
    std::function<void()> onFrameChanged_;
    GlassSurfaceWindowShape* shape_ = nullptr; // owned by the window
    QQuickItem* background_ = nullptr;         // owned by the content item
    QQuickItem* hostedItem_ = nullptr;         // owned through the QObject tree
    bool isMovingWithPointer_ = false;
    std::optional<std::int32_t> previousApplicationProcess_;
};

} // namespace kestrovane
