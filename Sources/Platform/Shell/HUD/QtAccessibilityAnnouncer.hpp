#pragma once

#include "LauncherFeature/HUD/AccessibilityAnnouncer.hpp"

#include <QPointer>
#include <QQuickItem>

namespace kestrovane {

// Announces through the accessible object of the heads-up view: its accessible
// name becomes the text and the screen reader hears a name change, or an alert for
// high priority. Does nothing until a target is set or while no assistive
// technology listens.
class QtAccessibilityAnnouncer final : public AccessibilityAnnouncer {
public:
    void setTarget(QQuickItem* target) { target_ = target; }
    void announce(const std::string& text, AnnouncementPriority priority) override;

private:
    QPointer<QQuickItem> target_;
};

} // namespace kestrovane
