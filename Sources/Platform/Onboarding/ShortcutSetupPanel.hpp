#pragma once

#include <QQuickWindow>

#include <functional>

namespace kestrovane {

// The shortcut setup's floating panel: frameless, kept above other windows, on the
// current desktop and left there when the application goes to the background; its
// content drags it by the background. Translucent with its content's rounded corners
// where a compositor runs and opaque otherwise. Every close, the controller's and the
// window manager's, reaches `willClose` first.
class ShortcutSetupPanel final : public QQuickWindow {
    Q_OBJECT

public:
    explicit ShortcutSetupPanel(std::function<void()> willClose);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> willClose_;
};

} // namespace kestrovane
