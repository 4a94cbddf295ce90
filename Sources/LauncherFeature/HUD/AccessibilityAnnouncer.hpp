#pragma once

#include <string>

namespace kestrovane {

// How urgently assistive technology should speak an announcement.
enum class AnnouncementPriority { medium = 50, high = 90 };

// Speaks a short text through the desktop's screen reader.
class AccessibilityAnnouncer {
public:
    virtual ~AccessibilityAnnouncer() = default;
    virtual void announce(const std::string& text, AnnouncementPriority priority) = 0;
};

} // namespace kestrovane
