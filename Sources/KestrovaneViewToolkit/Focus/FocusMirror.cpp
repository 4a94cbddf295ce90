/*
 * Keeps a bool and an item's active focus in step in both directions. Writes go through
 * applyToTarget, which moves the focus; the item's activeFocusChanged comes back through
 * followTarget, which updates the bool. Both compare before acting, so the two directions do not
 * chase each other.
 */
#include "KestrovaneViewToolkit/Focus/FocusMirror.hpp"

#include <QQuickItem>

namespace kestrovane {

void FocusMirror::setTarget(QQuickItem* item) {
    if (target_ == item) {
        return;
    }
    if (target_) {
        disconnect(target_, nullptr, this, nullptr);
    }
    target_ = item;
    if (item != nullptr) {
        connect(item, &QQuickItem::activeFocusChanged, this, &FocusMirror::followTarget);
    }
    Q_EMIT targetChanged();
    applyToTarget();
}

void FocusMirror::setFocused(bool focused) {
    if (focused_ != focused) {
        focused_ = focused;
        Q_EMIT focusedChanged();
    }
    // Runs even when the value is unchanged: writing true again asks for focus again if the item
    // lacks it.
    applyToTarget();
}

void FocusMirror::applyToTarget() {
    if (!target_ || target_->hasActiveFocus() == focused_) {
        return;
    }
    if (focused_) {
        target_->forceActiveFocus(Qt::OtherFocusReason);
    } else {
        target_->setFocus(false, Qt::OtherFocusReason);
    }
}

void FocusMirror::followTarget() {
    if (target_ && target_->hasActiveFocus() != focused_) {
        focused_ = target_->hasActiveFocus();
        Q_EMIT focusedChanged();
    }
}

} // namespace kestrovane
