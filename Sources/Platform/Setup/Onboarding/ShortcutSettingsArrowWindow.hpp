#pragma once

#include "KestrovaneShared/Desktop/ScreenRect.hpp"

#include <QRasterWindow>

namespace kestrovane {

// The overlay that draws the guiding arrow from the setup panel to the target and the
// highlighted frame round it. Clicks go through it, it never takes the focus and stays
// off the taskbar. Under a compositor its empty parts are transparent; without one the
// window is shaped to the strokes.
class ShortcutSettingsArrowWindow final : public QRasterWindow {
public:
    ShortcutSettingsArrowWindow();

    // Both in the window's own coordinates with y growing upwards.
    void setShapes(const ScreenRect& companion, const ScreenRect& target);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void shapeToStrokes();

    bool translucent_;
    ScreenRect companion_;
    ScreenRect target_;
};

} // namespace kestrovane
