/*
 * Stores the text on the view's model before sending any event, so that a screen reader that
 * answers the event by asking for the name gets the new one.
 */
#include "Platform/Shell/HUD/QtAccessibilityAnnouncer.hpp"

#include <QAccessible>

namespace kestrovane {

void QtAccessibilityAnnouncer::announce(const std::string& text, AnnouncementPriority priority) {
    if (!target_) {
        return;
    }
    // The view binds its accessible name to this property.
    if (auto* hud = target_->property("hud").value<QObject*>()) {
        hud->setProperty("announcement", QString::fromStdString(text));
    }
    // Checked only after the property is set, which keeps the name current with no reader
    // listening.
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent nameChanged(target_.data(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    if (priority == AnnouncementPriority::high) {
        QAccessibleEvent alert(target_.data(), QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

} // namespace kestrovane
