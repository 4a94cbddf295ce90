/*
 * Turns the calendar model and the window's route into values QML can bind to, and passes edits
 * back to the model. Settings are not cached: getters convert the model's present state, the
 * model's signals funnel into one `changed`, and navigation has a signal of its own. The state
 * kept here is the set of running reloads, one cancellation per shown page, so that overlapping
 * pages can end theirs independently.
 */
#include "SettingsFeature/Views/CalendarPaneAdapter.hpp"

#include "SettingsFeature/CalendarSettingsModel.hpp"
#include "SettingsFeature/Controls/CalendarPaneRules.hpp"
#include "SettingsFeature/Navigation/SettingsNavigation.hpp"
#include "SettingsFeature/Views/SettingsQmlValues.hpp"

#include <QColor>

namespace kestrovane {
namespace {

using SettingsQmlValues::text;

// QColor takes its channels as fractions here, not as 0 to 255: red 1, green 0.5, blue 0 and alpha
// 1 give an opaque orange.
QColor color(const SettingsCalendarColor& color) {
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                            static_cast<float>(color.blue), static_cast<float>(color.alpha));
}

std::optional<std::string> bundleID(const QString& desktopFileID) {
    return desktopFileID.toStdString();
}

} // namespace

CalendarPaneAdapter::CalendarPaneAdapter(CalendarSettingsModel& model, SettingsNavigation& navigation, QObject* parent)
    : QObject(parent), model_(model), navigation_(navigation) {
    const auto notify = [this] { Q_EMIT changed(); };
    // The braced list compiles only while these signals share one type, so a signal of another
    // type needs its own connect. A model signal left out of it would leave the properties it
    // feeds stale in QML.
    for (auto* signal : {&model_.preferencesChanged, &model_.accessStatusChanged, &model_.calendarsChanged,
                         &model_.isLoadingChanged, &model_.calendarApplicationsChanged,
                         &model_.browserApplicationsChanged, &model_.calendarSettingsFailureChanged}) {
        connections_.push_back(signal->connect(notify));
    }
    // Fires on each navigation change, not just on entering or leaving the calendar list, so QML
    // may reread an unchanged value.
    connections_.push_back(navigation_.changed.connect([this] { Q_EMIT routeChanged(); }));
}

CalendarPaneAdapter::~CalendarPaneAdapter() = default;

bool CalendarPaneAdapter::isEnabled() const {
    return model_.preferences().isEnabled;
}

bool CalendarPaneAdapter::showAllDayEvents() const {
    return model_.preferences().showAllDayEvents;
}

// Plain decimal text, the form `setVisibilityWindow` parses back: 60 minutes read as "60".
QString CalendarPaneAdapter::visibilityWindow() const {
    return QString::number(model_.preferences().visibilityWindowMinutes);
}

QList<SettingsDropdownOptionRow> CalendarPaneAdapter::visibilityOptions() {
    return SettingsQmlValues::dropdownOptions(CalendarPaneRules::visibilityOptions());
}

// With no app stored this is empty text, which stands for the desktop's default.
QString CalendarPaneAdapter::defaultCalendarApp() const {
    return text(model_.preferences().defaultCalendarAppBundleID.value_or(""));
}

QString CalendarPaneAdapter::meetingBrowser() const {
    return text(model_.preferences().meetingBrowserBundleID.value_or(""));
}

QList<SettingsApplicationOptionRow> CalendarPaneAdapter::calendarApplications() const {
    return SettingsQmlValues::applicationOptions(model_.calendarApplications());
}

QList<SettingsApplicationOptionRow> CalendarPaneAdapter::browserApplications() const {
    return SettingsQmlValues::applicationOptions(model_.browserApplications());
}

bool CalendarPaneAdapter::isLoading() const {
    return model_.isLoading();
}

bool CalendarPaneAdapter::isInactive() const {
    return CalendarPaneRules::isInactive(model_.preferences(), model_.accessStatus());
}

// The message and the control are both taken from this row, so they agree for a given access
// status. It is worked out again on each call.
CalendarPaneRules::AccessRow CalendarPaneAdapter::accessRow() const {
    return CalendarPaneRules::accessRow(model_.accessStatus(), model_.calendarClient().calendarFolderDisplayPath);
}

QString CalendarPaneAdapter::accessMessage() const {
    return text(accessRow().message);
}

QString CalendarPaneAdapter::calendarSettingsFailure() const {
    return text(model_.calendarSettingsFailure().value_or(""));
}

QString CalendarPaneAdapter::accessControl() const {
    return text(CalendarPaneRules::name(accessRow().control));
}

// The route is a variant, and any alternative other than EnabledCalendars counts as not showing
// the list.
bool CalendarPaneAdapter::isShowingEnabledCalendars() const {
    return std::holds_alternative<SettingsDetailRoute::EnabledCalendars>(navigation_.detailRoute().value);
}

// The rules decide the grouping, but the on/off state is not part of it: the model is asked for
// each calendar by id. A group with two calendars becomes one row holding two entries. The result
// is a fresh copy, so changing it does not reach the model; edits go through `setCalendarEnabled`.
QList<SettingsCalendarGroupRow> CalendarPaneAdapter::calendarGroups() const {
    QList<SettingsCalendarGroupRow> groups;
    for (const auto& group : CalendarPaneRules::calendarGroups(model_.calendars())) {
        SettingsCalendarGroupRow row{.source = text(group.source)};
        for (const auto& calendar : group.calendars) {
            row.calendars.append({.id = text(calendar.id),
                                  .title = text(calendar.title),
                                  .color = color(calendar.color),
                                  .isOn = model_.isCalendarEnabled(calendar.id)});
        }
        groups.append(row);
    }
    return groups;
}

bool CalendarPaneAdapter::hasCalendars() const {
    return !model_.calendars().empty();
}

QString CalendarPaneAdapter::readProblems() const {
    return text(CalendarPaneRules::readProblems(model_.calendars()));
}

void CalendarPaneAdapter::setEnabled(bool isEnabled) {
    model_.setEnabled(isEnabled);
}

void CalendarPaneAdapter::setShowAllDayEvents(bool isShown) {
    model_.setShowAllDayEvents(isShown);
}

void CalendarPaneAdapter::setVisibilityWindow(const QString& minutes) {
    bool isNumber = false;
    // Zero is also what a failed parse returns, so the flag decides: "60" stores 60, while "" or
    // "1h" leaves the stored window as it was.
    const auto value = minutes.toLongLong(&isNumber);
    if (isNumber) {
        model_.setVisibilityWindowMinutes(value);
    }
}

void CalendarPaneAdapter::setDefaultCalendarApp(const QString& desktopFileID) {
    model_.setDefaultCalendarAppBundleID(bundleID(desktopFileID));
}

void CalendarPaneAdapter::setMeetingBrowser(const QString& desktopFileID) {
    model_.setMeetingBrowserBundleID(bundleID(desktopFileID));
}

void CalendarPaneAdapter::setCalendarEnabled(const QString& id, bool isEnabled) {
    model_.setCalendar(id.toStdString(), isEnabled);
}

void CalendarPaneAdapter::showEnabledCalendars() {
    navigation_.setDetailRoute({SettingsDetailRoute::EnabledCalendars{}});
}

void CalendarPaneAdapter::requestAccess() {
    // Runs to its end even when the page goes.
    model_.requestAccess({});
}

void CalendarPaneAdapter::openCalendarSettings() {
    model_.openCalendarSettings();
}

// The cancellation is stored before the reload starts, so a reload that finishes at once still
// finds its entry to erase. Stored afterwards, that entry would stay behind. Numbers are not
// reused: the first page gets 1 and the next 2, so ending page 1 leaves page 2's reload running.
// The completion is bound through the weak factory because a reload may outlast the adapter.
int CalendarPaneAdapter::pageAppeared() {
    const auto page = nextPage_++;
    CancellationToken token;
    pageReloads_.emplace(page, ScopedCancellation(token));
    // A finished reload has nothing left to cancel.
    model_.reloadCalendars(token, weakFactory_.bind(&CalendarPaneAdapter::pageDisappeared, page));
    return page;
}

// Called both by the page and by a finished reload, in either order; erasing a number that is
// already gone does nothing. While the reload still runs, dropping its entry is what cancels it.
void CalendarPaneAdapter::pageDisappeared(int page) {
    pageReloads_.erase(page);
}

} // namespace kestrovane
