/*
 * Lists calendars and reads event occurrences from Evolution Data Server through libecal. Each
 * public call first makes the store's own main context current, then obtains the registry, and
 * gives an empty or false result when there is none. For events, each requested calendar is looked
 * up by its ID and connected, and the library generates its instances over a widened range.
 * `collectInstance` converts those one by one and keeps the ones that touch the exact range. The
 * registry and the connected clients stay in `Store` between calls.
 */
#include "Platform/Calendar/EdsCalendarSource.hpp"

#include "KestrovaneColor/ColorParser.hpp"
#include "Platform/Calendar/CalendarFallbackColor.hpp"
#include "Platform/Calendar/IcalEventFields.hpp"

#include <libecal/libecal.h>

#include <algorithm>
#include <ctime>
#include <map>

namespace kestrovane {
namespace {

using Time = CalendarEventWorking::Time;

// A calendar answers from its cache at once rather than waiting for its account to connect.
constexpr auto connectWithoutWaiting = static_cast<guint32>(-1);

// Takes ownership of `text`: it is copied and then freed, and null becomes an empty string. Pass
// only strings the caller must free, such as the results of the `dup` functions, not borrowed ones
// like a source's UID.
std::string ownedText(gchar* text) {
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

// The store's own main context, current on this thread for one call: what the
// registry queued there since the last call (sources added, changed or removed)
// runs first, and nothing of the store's reaches the application's main loop.
class StoreContextScope {
public:
    explicit StoreContextScope(GMainContext* context) : context_(context) {
        g_main_context_push_thread_default(context_);
        while (g_main_context_iteration(context_, FALSE)) {
        }
    }
    // The pop has to happen on the thread that pushed, in reverse order of nesting, which a scope
    // held as a local variable ensures.
    ~StoreContextScope() { g_main_context_pop_thread_default(context_); }
    StoreContextScope(const StoreContextScope&) = delete;
    StoreContextScope& operator=(const StoreContextScope&) = delete;

private:
    GMainContext* context_;
};

// A wall time written in the event (a date, or a time without zone) as that
// wall time here, `extraDays` later.
Time wallInstant(const icaltimetype& time, int extraDays = 0) {
    std::tm wall{};
    wall.tm_year = time.year - 1900;
    wall.tm_mon = time.month - 1;
    // The day may run past the end of the month, because `mktime` carries it over: 31 January plus
    // one day is written as 31 + 1 = 32 and becomes 1 February.
    wall.tm_mday = time.day + extraDays;
    // A date leaves the clock fields at zero, so it stands for local midnight.
    if (!time.is_date) {
        wall.tm_hour = time.hour;
        wall.tm_min = time.minute;
        wall.tm_sec = time.second;
    }
    // A negative value lets `mktime` work out whether daylight saving applies on that date; a
    // fixed 0 or 1 would shift times by an hour for part of the year.
    wall.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&wall));
}

Time instantOf(const icaltimetype& time, bool wallTime) {
    if (wallTime) {
        return wallInstant(time);
    }
    // A time that reaches this point without a zone is counted as UTC.
    const auto* zone = time.zone ? time.zone : icaltimezone_get_utc_timezone();
    return std::chrono::system_clock::from_time_t(icaltime_as_timet_with_zone(time, zone));
}

// The reference points into the wrapper object, so it may be used only while `time` is alive.
const icaltimetype& nativeTime(ICalTime* time) {
    return *static_cast<icaltimetype*>(i_cal_object_get_native(I_CAL_OBJECT(time)));
}

// What `collectInstance` needs, passed through the library as an untyped pointer. It holds
// references, so the calendar and the result list must outlive the generating call.
struct InstanceCollector {
    const CalendarInfo& calendar;
    Time from;
    Time to;
    std::vector<CalendarSourceEvent>& found;
};

// Called by the library once per generated instance. Returning TRUE asks for the next one, so an
// instance that is skipped must also return TRUE, or those after it would be lost.
gboolean collectInstance(ICalComponent* component, ICalTime* instanceStart, ICalTime* instanceEnd, gpointer data,
                         GCancellable*, GError**) {
    auto& collector = *static_cast<InstanceCollector*>(data);
    auto* event = static_cast<icalcomponent*>(i_cal_object_get_native(I_CAL_OBJECT(component)));
    const char* uid = icalcomponent_get_uid(event);
    // The UID is part of the item ID, so an event without one is left out. Instances of a
    // repeating event share the UID and therefore the item ID; their start dates tell them apart.
    if (!uid) {
        return TRUE;
    }
    // The event's own written start decides how both ends are read, so start and end cannot be
    // converted by different rules.
    const auto written = icalcomponent_get_dtstart(event);
    const bool wallTime = IcalEventFields::isWallTime(written);
    const auto& start = nativeTime(instanceStart);
    // An event written to end before it starts ends as it starts.
    CalendarSourceEvent occurrence{
        .itemID = collector.calendar.id + "#" + uid,
        .startDate = instantOf(start, wallTime),
        .endDate = std::max(instantOf(start, wallTime), instantOf(nativeTime(instanceEnd), wallTime)),
        .isAllDay = written.is_date == 1,
        .calendarTitle = collector.calendar.title};
    // An event from 10 May to 11 May has its end at 11 May 00:00 and finishes at 10 May 23:59:59.
    // With no end of its own it ends as it starts, and the start plus one day gives the same
    // result.
    if (occurrence.isAllDay) {
        // An all-day event ends on the last second of its last day (a day when it declares none).
        occurrence.endDate = std::max(occurrence.endDate, wallInstant(start, 1)) - std::chrono::seconds(1);
    }
    // Both comparisons are strict, so an event that only touches an edge of the range is kept. The
    // second taken off above keeps yesterday's all-day event out of a range starting at midnight
    // today.
    if (occurrence.startDate > collector.to || occurrence.endDate < collector.from) {
        return TRUE;
    }
    IcalEventFields::read(event, occurrence);
    collector.found.push_back(std::move(occurrence));
    return TRUE;
}

} // namespace

// The connections kept between calls, together with the main context they were made in. Its
// methods expect a `StoreContextScope` to be open.
struct EdsCalendarSource::Store {
    struct ObjectUnref {
        void operator()(gpointer object) const { g_object_unref(object); }
    };
    template <typename Object> using Owned = std::unique_ptr<Object, ObjectUnref>;

    GMainContext* context = g_main_context_new();
    Owned<ESourceRegistry> registry;
    std::map<std::string, Owned<ECalClient>> clients;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() {
        {
            // The clients go before the registry, both while their context is current. The inner
            // block closes the scope before the context is released, because the scope's
            // destructor still needs it.
            const StoreContextScope scope(context);
            clients.clear();
            registry.reset();
        }
        g_main_context_unref(context);
    }

    // Tried again on the next call when the registry cannot be reached now.
    ESourceRegistry* connectedRegistry() {
        if (!registry) {
            GError* error = nullptr;
            registry.reset(e_source_registry_new_sync(nullptr, &error));
            g_clear_error(&error);
        }
        return registry.get();
    }

    // Gives the connected client for a calendar, which the map owns, so callers must not release
    // it. A failed connection is not remembered, so the next call tries again and the result is
    // null for now.
    ECalClient* client(ESource* source, const std::string& id) {
        if (const auto found = clients.find(id); found != clients.end()) {
            return found->second.get();
        }
        GError* error = nullptr;
        auto* connected =
            e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, connectWithoutWaiting, nullptr, &error);
        g_clear_error(&error);
        if (!connected) {
            return nullptr;
        }
        return clients.emplace(id, Owned<ECalClient>(E_CAL_CLIENT(connected))).first->second.get();
    }
};

EdsCalendarSource::EdsCalendarSource() : store_(std::make_unique<Store>()) {}

EdsCalendarSource::~EdsCalendarSource() = default;

bool EdsCalendarSource::isAvailable() {
    const StoreContextScope scope(store_->context);
    return store_->connectedRegistry() != nullptr;
}

std::vector<CalendarInfo> EdsCalendarSource::calendars() {
    const StoreContextScope scope(store_->context);
    auto* registry = store_->connectedRegistry();
    if (!registry) {
        return {};
    }
    std::vector<CalendarInfo> calendars;
    // The list holds a reference to each source; the list and those references are released
    // together after the loop.
    GList* sources = e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_CALENDAR);
    for (GList* item = sources; item; item = item->next) {
        auto* source = E_SOURCE(item->data);
        CalendarInfo info{.id = e_source_get_uid(source), .title = ownedText(e_source_dup_display_name(source))};
        // The parent source supplies the account's name. A source without a parent, or whose
        // parent the registry does not know, keeps an empty account title.
        if (const gchar* parent = e_source_get_parent(source)) {
            if (const Store::Owned<ESource> account{e_source_registry_ref_source(registry, parent)}) {
                info.sourceTitle = ownedText(e_source_dup_display_name(account.get()));
            }
        }
        auto* selectable = E_SOURCE_SELECTABLE(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
        const auto color = ColorParser::parse(ownedText(e_source_selectable_dup_color(selectable)));
        // A missing or unreadable colour takes the fallback, so each calendar has one.
        info.color = color ? color->components : calendarFallbackColor;
        calendars.push_back(std::move(info));
    }
    g_list_free_full(sources, g_object_unref);
    return calendars;
}

std::vector<CalendarSourceEvent> EdsCalendarSource::events(Time from, Time to,
                                                           const std::vector<CalendarInfo>& calendars) {
    const StoreContextScope scope(store_->context);
    auto* registry = store_->connectedRegistry();
    if (!registry) {
        return {};
    }
    std::vector<CalendarSourceEvent> found;
    // A day either way covers wall times in any zone; the exact range is applied per instance.
    const auto rangeStart = std::chrono::system_clock::to_time_t(from - std::chrono::hours(26));
    // With `to` at 17 May 00:00 UTC, instances are requested up to 18 May 02:00 UTC.
    const auto rangeEnd = std::chrono::system_clock::to_time_t(to + std::chrono::hours(26));
    for (const auto& calendar : calendars) {
        const Store::Owned<ESource> source{e_source_registry_ref_source(registry, calendar.id.c_str())};
        auto* client = source ? store_->client(source.get(), calendar.id) : nullptr;
        // A calendar that has gone from the registry or cannot be connected adds nothing, and the
        // remaining ones are still read.
        if (!client) {
            continue;
        }
        InstanceCollector collector{calendar, from, to, found};
        // The call returns only after the last instance, so a collector on the stack is enough.
        e_cal_client_generate_instances_sync(client, rangeStart, rangeEnd, nullptr, collectInstance, &collector);
    }
    return found;
}

} // namespace kestrovane
