#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "SettingsFeature/Views/SettingsOptionRows.hpp"
#include "SettingsFeature/Views/SettingsPaneRows.hpp"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <map>

namespace kestrovane {

class CalendarSettingsModel;
class SettingsNavigation;
namespace CalendarPaneRules {
struct AccessRow;
}

// The Calendar page's and its Enabled Calendars page's side of the calendar model,
// and the window's route between the two. Each shown page reloads the calendars
// until it goes. Main thread.
class CalendarPaneAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings view")
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY changed)
    Q_PROPERTY(bool showAllDayEvents READ showAllDayEvents NOTIFY changed)
    Q_PROPERTY(QString visibilityWindow READ visibilityWindow NOTIFY changed)
    Q_PROPERTY(QList<kestrovane::SettingsDropdownOptionRow> visibilityOptions READ visibilityOptions CONSTANT)
    Q_PROPERTY(QString defaultCalendarApp READ defaultCalendarApp NOTIFY changed)
    Q_PROPERTY(QString meetingBrowser READ meetingBrowser NOTIFY changed)
    Q_PROPERTY(
        QList<kestrovane::SettingsApplicationOptionRow> calendarApplications READ calendarApplications NOTIFY changed)
    Q_PROPERTY(
        QList<kestrovane::SettingsApplicationOptionRow> browserApplications READ browserApplications NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isInactive READ isInactive NOTIFY changed)
    Q_PROPERTY(QString accessMessage READ accessMessage NOTIFY changed)
    // Why "Open Calendar Settings" opened nothing; empty when it opened or was not pressed.
    Q_PROPERTY(QString calendarSettingsFailure READ calendarSettingsFailure NOTIFY changed)
    // "connectedLabel", "grantAccessButton", "openSettingsButton" or "unavailableText".
    Q_PROPERTY(QString accessControl READ accessControl NOTIFY changed)
    // Told apart from `changed`: the page this route shows starts a reload, which changes
    // the rest, while the view is still taking the new route in.
    Q_PROPERTY(bool isShowingEnabledCalendars READ isShowingEnabledCalendars NOTIFY routeChanged)
    Q_PROPERTY(QList<kestrovane::SettingsCalendarGroupRow> calendarGroups READ calendarGroups NOTIFY changed)
    Q_PROPERTY(bool hasCalendars READ hasCalendars NOTIFY changed)
    // Why calendar files could not be read in full, one line each; empty when all were.
    Q_PROPERTY(QString readProblems READ readProblems NOTIFY changed)

public:
    CalendarPaneAdapter(CalendarSettingsModel& model, SettingsNavigation& navigation, QObject* parent);
    ~CalendarPaneAdapter() override;

    [[nodiscard]] bool isEnabled() const;
    [[nodiscard]] bool showAllDayEvents() const;
    [[nodiscard]] QString visibilityWindow() const;
    [[nodiscard]] static QList<SettingsDropdownOptionRow> visibilityOptions();
    [[nodiscard]] QString defaultCalendarApp() const;
    [[nodiscard]] QString meetingBrowser() const;
    [[nodiscard]] QList<SettingsApplicationOptionRow> calendarApplications() const;
    [[nodiscard]] QList<SettingsApplicationOptionRow> browserApplications() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool isInactive() const;
    [[nodiscard]] QString accessMessage() const;
    [[nodiscard]] QString calendarSettingsFailure() const;
    [[nodiscard]] QString accessControl() const;
    [[nodiscard]] bool isShowingEnabledCalendars() const;
    [[nodiscard]] QList<SettingsCalendarGroupRow> calendarGroups() const;
    [[nodiscard]] bool hasCalendars() const;
    [[nodiscard]] QString readProblems() const;

    Q_INVOKABLE void setEnabled(bool isEnabled);
    Q_INVOKABLE void setShowAllDayEvents(bool isShown);
    Q_INVOKABLE void setVisibilityWindow(const QString& minutes);
    // Empty for the desktop's default.
    Q_INVOKABLE void setDefaultCalendarApp(const QString& desktopFileID);
    Q_INVOKABLE void setMeetingBrowser(const QString& desktopFileID);
    Q_INVOKABLE void setCalendarEnabled(const QString& id, bool isEnabled);
    Q_INVOKABLE void showEnabledCalendars();
    Q_INVOKABLE void requestAccess();
    Q_INVOKABLE void openCalendarSettings();
    // A page appeared: its calendar reload runs until `pageDisappeared` with the
    // number this returns.
    Q_INVOKABLE int pageAppeared();
    Q_INVOKABLE void pageDisappeared(int page);

Q_SIGNALS:
    void changed();
    void routeChanged();

private:
    [[nodiscard]] CalendarPaneRules::AccessRow accessRow() const;

    CalendarSettingsModel& model_;
    SettingsNavigation& navigation_;
    std::map<int, ScopedCancellation> pageReloads_;
    int nextPage_ = 1;
    std::vector<SignalConnection> connections_;
    WeakReferenceFactory<CalendarPaneAdapter> weakFactory_{*this};
};

} // namespace kestrovane
