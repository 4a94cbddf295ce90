#pragma once

#include <QQuickWindow>

#include <functional>

namespace kestrovane {

// The settings window: an ordinary window with the window manager's title bar, 890 by
// 770 at first and never smaller than 850 by 670, in the palette's window colour.
// Ctrl+Q closes it rather than quitting; every close reaches `willClose` first.
class SettingsWindow final : public QQuickWindow {
    Q_OBJECT

public:
    static constexpr int width = 890;
    static constexpr int height = 770;
    static constexpr int minimumWidth = 850;
    static constexpr int minimumHeight = 670;

    explicit SettingsWindow(std::function<void()> willClose);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> willClose_;
};

} // namespace kestrovane
