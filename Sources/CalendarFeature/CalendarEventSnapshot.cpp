/*
 * Hashes the same fields that the defaulted equality compares, so equal snapshots hash alike; a
 * field added there can be added here.
 */
#include "CalendarFeature/CalendarEventSnapshot.hpp"

std::size_t std::hash<kestrovane::CalendarEventSnapshot>::operator()(
    const kestrovane::CalendarEventSnapshot& value) const noexcept {
    return kestrovane::hashing::of(value.id, value.title, value.startDate, value.endDate, value.isAllDay,
                                   value.meetingURL, value.location, value.notes, value.calendarTitle,
                                   value.attendeeEmails);
}
