/*
 * Copies the descriptive properties of a libical event into an occurrence and tells wall times
 * from instants, so that both calendar sources treat events alike.
 */
#include "Platform/Calendar/IcalEventFields.hpp"

namespace kestrovane::IcalEventFields {
namespace {

// Null becomes no value, which keeps a missing property distinct from an empty one.
std::optional<std::string> text(const char* value) {
    return value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

bool isWallTime(const icaltimetype& time) {
    return time.is_date || (!icaltime_is_utc(time) && time.zone == nullptr);
}

void read(icalcomponent* event, CalendarSourceEvent& occurrence) {
    occurrence.title = text(icalcomponent_get_summary(event));
    occurrence.location = text(icalcomponent_get_location(event));
    occurrence.notes = text(icalcomponent_get_description(event));
    if (auto* url = icalcomponent_get_first_property(event, ICAL_URL_PROPERTY)) {
        occurrence.url = text(icalproperty_get_url(url));
    }
    // libical keeps the walk's position inside `event`, so the loop body must not start another
    // walk over its properties. Addresses are appended, so `occurrence` should arrive without
    // attendees.
    for (auto* attendee = icalcomponent_get_first_property(event, ICAL_ATTENDEE_PROPERTY); attendee;
         attendee = icalcomponent_get_next_property(event, ICAL_ATTENDEE_PROPERTY)) {
        if (const char* address = icalproperty_get_attendee(attendee)) {
            occurrence.attendeeURLs.emplace_back(address);
        }
    }
}

} // namespace kestrovane::IcalEventFields
