#pragma once

#include "KestrovaneShared/Desktop/ScreenRect.hpp"

namespace kestrovane {

struct KestrovaneHUDPresentation;

// The window the heads-up service draws into. It never takes focus and lets
// clicks through; the live one is a Qt Quick window.
class KestrovaneHUDPanel {
public:
    virtual ~KestrovaneHUDPanel() = default;

    virtual void setFrame(const ScreenRect& frame) = 0;
    // Replaces what the capsule shows; `width` is the capsule's, without the outset.
    virtual void setContent(const KestrovaneHUDPresentation& presentation, double width) = 0;
    [[nodiscard]] virtual bool isVisible() const = 0;
    // Raises the window without activating anything.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;

    // Fades (and, with full motion, scales and shifts) the capsule towards shown or
    // hidden over the animation time. It starts from the hidden look when
    // `startFromHidden`, else from what is on screen now, so a reversal continues
    // where the previous animation is.
    virtual void animateVisibility(bool showing, bool startFromHidden, bool reduceMotion) = 0;
    // Ends a running animation at its target values.
    virtual void finishVisibilityAnimation() = 0;
};

} // namespace kestrovane
