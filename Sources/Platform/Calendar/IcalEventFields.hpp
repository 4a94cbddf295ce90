#pragma once

#include "CalendarFeature/CalendarSource.hpp"

#include <libical/ical.h>

namespace kestrovane::IcalEventFields {

// Whether a written time is a wall time rather than an instant: a date, or a
// time without a zone.
[[nodiscard]] bool isWallTime(const icaltimetype& time);

// The title, location, notes, own link and attendees of `event` into `occurrence`.
void read(icalcomponent* event, CalendarSourceEvent& occurrence);

} // namespace kestrovane::IcalEventFields
