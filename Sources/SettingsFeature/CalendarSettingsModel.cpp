/*
 * Backs the Calendar settings with preferences, access status, calendars and application choices.
 * Edits change the record in memory and go through notifySaveAndRefresh(). Calendars arrive by
 * callback: reloadCalendars() numbers each request, and publishCalendars() drops an answer whose
 * number is no longer the newest. Callbacks hold a weak reference to the model, so they may arrive
 * after it is gone, and the caller's completion still runs then.
 */
#include "SettingsFeature/CalendarSettingsModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

// Gives an absent id and a blank one the same stored form, none.
std::optional<std::string> normalizedBundleID(const std::optional<std::string>& bundleID) {
    return bundleID ? nonEmptyTrimmed(*bundleID) : std::nullopt;
}

} // namespace

// The first four members read from the clients before these are moved into their own members. That
// rests on the declaration order in the class, so the client members must stay below the values
// loaded from them. The calendar list starts empty until a reload.
CalendarSettingsModel::CalendarSettingsModel(CalendarPreferencesClient preferencesClient,
                                             SettingsCalendarClient calendarClient,
                                             SettingsApplicationCatalogClient applicationCatalog,
                                             std::function<void()> refreshIndex)
    : preferences_(preferencesClient.load()), accessStatus_(calendarClient.accessStatus()),
      calendarApplications_(applicationCatalog.calendarApplications()),
      browserApplications_(applicationCatalog.browserApplications()), preferencesClient_(std::move(preferencesClient)),
      calendarClient_(std::move(calendarClient)), applicationCatalog_(std::move(applicationCatalog)),
      refreshIndex_(std::move(refreshIndex)) {}

void CalendarSettingsModel::reload(OnceCallable<void()> completion) {
    assertMainThread();
    setIfChanged(preferences_, preferencesClient_.load(), [this] { preferencesChanged.emit(); });
    setIfChanged(calendarApplications_, applicationCatalog_.calendarApplications(),
                 [this] { calendarApplicationsChanged.emit(); });
    setIfChanged(browserApplications_, applicationCatalog_.browserApplications(),
                 [this] { browserApplicationsChanged.emit(); });
    setCalendarSettingsFailure(std::nullopt);
    reloadCalendars(CancellationToken(), std::move(completion));
}

void CalendarSettingsModel::openCalendarSettings() {
    assertMainThread();
    // An answer without a failure clears the message left by an earlier attempt.
    calendarClient_.openPrivacySettings(
        weakFactory_.bind([](CalendarSettingsModel& self, std::optional<std::string> failure) {
            self.setCalendarSettingsFailure(std::move(failure));
        }));
}

void CalendarSettingsModel::setCalendarSettingsFailure(std::optional<std::string> failure) {
    setIfChanged(calendarSettingsFailure_, std::move(failure), [this] { calendarSettingsFailureChanged.emit(); });
}

void CalendarSettingsModel::reloadCalendars(CancellationToken token, OnceCallable<void()> completion) {
    assertMainThread();
    // With two reloads under way, numbered 1 and 2, the answer to 1 finds reloadGeneration_ at 2
    // and publishes nothing. Loading then stays on until the answer to 2.
    const auto generation = ++reloadGeneration_;
    setIsLoading(true);
    setAccessStatus(calendarClient_.accessStatus());
    calendarClient_.availableCalendars(
        [weak = weakFactory_.reference(), generation, token = std::move(token),
         completion = std::move(completion)](std::vector<SettingsCalendarDescriptor> calendars) mutable {
            if (auto* self = weak.get()) {
                self->publishCalendars(generation, token, std::move(calendars), std::move(completion));
            } else if (completion) {
                completion();
            }
        });
}

// The generation guards only the model's state. The completion sits outside that check, so
// superseded and cancelled reloads also finish for their callers.
void CalendarSettingsModel::publishCalendars(std::uint64_t generation, const CancellationToken& token,
                                             std::vector<SettingsCalendarDescriptor> calendars,
                                             OnceCallable<void()> completion) {
    if (generation == reloadGeneration_) {
        // The newest request must end the loading state even when cancelled, as the answers to
        // older ones will not do it.
        if (token.isCancelled()) {
            setIsLoading(false);
        } else {
            setIfChanged(calendars_, std::move(calendars), [this] { calendarsChanged.emit(); });
            // Read again because access may have changed while the calendars were being fetched.
            // Loading ends last, so its observers find the new list and status in place.
            setAccessStatus(calendarClient_.accessStatus());
            setIsLoading(false);
        }
    }
    if (completion) {
        completion();
    }
}

void CalendarSettingsModel::requestAccess(OnceCallable<void()> completion) {
    assertMainThread();
    // The granted flag is ignored: the reload reads the access status itself.
    calendarClient_.requestAccess([weak = weakFactory_.reference(), completion = std::move(completion)](bool) mutable {
        auto* self = weak.get();
        if (!self) {
            if (completion) {
                completion();
            }
            return;
        }
        // The weak reference is captured a second time since the model can also go away during the
        // reload. The index is refreshed before the completion runs, and only if the model is
        // still there.
        self->reloadCalendars(CancellationToken(), [weak, completion = std::move(completion)]() mutable {
            if (auto* model = weak.get()) {
                model->refreshIndex_();
            }
            if (completion) {
                completion();
            }
        });
    });
}

void CalendarSettingsModel::setEnabled(bool isEnabled) {
    assertMainThread();
    preferences_.isEnabled = isEnabled;
    notifySaveAndRefresh();
}

void CalendarSettingsModel::setShowAllDayEvents(bool isShown) {
    assertMainThread();
    preferences_.showAllDayEvents = isShown;
    notifySaveAndRefresh();
}

void CalendarSettingsModel::setVisibilityWindowMinutes(std::int64_t minutes) {
    assertMainThread();
    preferences_.visibilityWindowMinutes = std::max<std::int64_t>(minutes, 0);
    notifySaveAndRefresh();
}

void CalendarSettingsModel::setDefaultCalendarAppBundleID(const std::optional<std::string>& bundleID) {
    assertMainThread();
    preferences_.defaultCalendarAppBundleID = normalizedBundleID(bundleID);
    notifySaveAndRefresh();
}

void CalendarSettingsModel::setMeetingBrowserBundleID(const std::optional<std::string>& bundleID) {
    assertMainThread();
    preferences_.meetingBrowserBundleID = normalizedBundleID(bundleID);
    notifySaveAndRefresh();
}

bool CalendarSettingsModel::isCalendarEnabled(const std::string& id) const {
    assertMainThread();
    const auto& enabled = preferences_.enabledCalendarIDs;
    return enabled.empty() || enabled.contains(id);
}

void CalendarSettingsModel::setCalendar(const std::string& id, bool isEnabled) {
    assertMainThread();
    auto enabled = preferences_.enabledCalendarIDs;
    // An empty set stands for all calendars, so it must be written out before one can be taken
    // away. With a, b and c loaded, switching off b stores a and c; erasing b from the empty set
    // would change nothing and leave it enabled.
    if (enabled.empty()) {
        for (const auto& calendar : calendars_) {
            enabled.insert(calendar.id);
        }
    }
    if (isEnabled) {
        enabled.insert(id);
    } else {
        enabled.erase(id);
    }
    preferences_.enabledCalendarIDs = std::move(enabled);
    notifySaveAndRefresh();
}

void CalendarSettingsModel::setAccessStatus(SettingsCalendarAccessStatus status) {
    setIfChanged(accessStatus_, status, [this] { accessStatusChanged.emit(); });
}

void CalendarSettingsModel::setIsLoading(bool isLoading) {
    setIfChanged(isLoading_, isLoading, [this] { isLoadingChanged.emit(); });
}

// Observers are told first and read the record from memory. The index refresh follows the save, so
// it is not started while the old record is still the stored one.
void CalendarSettingsModel::notifySaveAndRefresh() {
    preferencesChanged.emit();
    preferencesClient_.save(preferences_);
    refreshIndex_();
}

} // namespace kestrovane
