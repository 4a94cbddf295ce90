#pragma once

#include "CalendarFeature/CalendarPreferences.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "SettingsFeature/SettingsCalendarClient.hpp"
#include "SettingsFeature/SettingsClients.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The Calendar pane: the calendar preferences, the access status, the desktop's
// calendars and the application choices. Every edit saves the whole record and
// refreshes the launcher's index, changed or not. Main thread only.
class CalendarSettingsModel {
public:
    CalendarSettingsModel(CalendarPreferencesClient preferencesClient, SettingsCalendarClient calendarClient,
                          SettingsApplicationCatalogClient applicationCatalog, std::function<void()> refreshIndex);

    [[nodiscard]] const CalendarPreferences& preferences() const { return preferences_; }
    [[nodiscard]] SettingsCalendarAccessStatus accessStatus() const { return accessStatus_; }
    [[nodiscard]] const std::vector<SettingsCalendarDescriptor>& calendars() const { return calendars_; }
    [[nodiscard]] bool isLoading() const { return isLoading_; }
    [[nodiscard]] const std::vector<InstalledApplicationOption>& calendarApplications() const {
        return calendarApplications_;
    }
    [[nodiscard]] const std::vector<InstalledApplicationOption>& browserApplications() const {
        return browserApplications_;
    }
    [[nodiscard]] std::uint64_t reloadGeneration() const { return reloadGeneration_; }
    [[nodiscard]] const SettingsCalendarClient& calendarClient() const { return calendarClient_; }
    // Why the place where calendars are added did not open, until it opens or the pane reloads.
    [[nodiscard]] const std::optional<std::string>& calendarSettingsFailure() const { return calendarSettingsFailure_; }

    Signal<> preferencesChanged;
    Signal<> accessStatusChanged;
    Signal<> calendarsChanged;
    Signal<> isLoadingChanged;
    Signal<> calendarApplicationsChanged;
    Signal<> browserApplicationsChanged;
    Signal<> calendarSettingsFailureChanged;

    // Re-reads the preferences and both application lists, then the calendars;
    // `completion` runs when the calendars are in (or were superseded).
    void reload(OnceCallable<void()> completion);
    // Only the newest reload publishes its list and ends the loading state; one
    // whose token is cancelled publishes nothing and ends it.
    void reloadCalendars(CancellationToken token, OnceCallable<void()> completion);
    // Asks for access, reloads the calendars whatever the answer, then refreshes the index.
    void requestAccess(OnceCallable<void()> completion);
    // Opens where calendars are added: the desktop's accounts, or the calendars folder.
    void openCalendarSettings();

    void setEnabled(bool isEnabled);
    void setShowAllDayEvents(bool isShown);
    // Negative minutes are stored as 0.
    void setVisibilityWindowMinutes(std::int64_t minutes);
    // Trimmed; blank means the desktop's default.
    void setDefaultCalendarAppBundleID(const std::optional<std::string>& bundleID);
    void setMeetingBrowserBundleID(const std::optional<std::string>& bundleID);
    // An empty set enables every calendar.
    [[nodiscard]] bool isCalendarEnabled(const std::string& id) const;
    // The first change of the all-enabled state lists the calendars loaded now.
    void setCalendar(const std::string& id, bool isEnabled);

private:
    void publishCalendars(std::uint64_t generation, const CancellationToken& token,
                          std::vector<SettingsCalendarDescriptor> calendars, OnceCallable<void()> completion);
    void setAccessStatus(SettingsCalendarAccessStatus status);
    void setIsLoading(bool isLoading);
    void setCalendarSettingsFailure(std::optional<std::string> failure);
    void notifySaveAndRefresh();

    CalendarPreferences preferences_;
    SettingsCalendarAccessStatus accessStatus_;
    std::vector<SettingsCalendarDescriptor> calendars_;
    bool isLoading_ = false;
    std::vector<InstalledApplicationOption> calendarApplications_;
    std::vector<InstalledApplicationOption> browserApplications_;
    std::optional<std::string> calendarSettingsFailure_;
    CalendarPreferencesClient preferencesClient_;
    SettingsCalendarClient calendarClient_;
    SettingsApplicationCatalogClient applicationCatalog_;
    std::function<void()> refreshIndex_;
    std::uint64_t reloadGeneration_ = 0;
    WeakReferenceFactory<CalendarSettingsModel> weakFactory_{*this};
};

} // namespace kestrovane
