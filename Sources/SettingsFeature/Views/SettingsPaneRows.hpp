#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// One calendar on the Enabled Calendars page, with its switch.
struct SettingsCalendarRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsCalendarRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(bool isOn MEMBER isOn)

public:
    QString id{};
    QString title{};
    QColor color{};
    bool isOn = false;

    friend bool operator==(const SettingsCalendarRow&, const SettingsCalendarRow&) = default;
};

// The calendars of one account or source, under its name.
struct SettingsCalendarGroupRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsCalendarGroup)
    Q_PROPERTY(QString source MEMBER source)
    Q_PROPERTY(QList<kestrovane::SettingsCalendarRow> calendars MEMBER calendars)

public:
    QString source{};
    QList<SettingsCalendarRow> calendars{};

    friend bool operator==(const SettingsCalendarGroupRow&, const SettingsCalendarGroupRow&) = default;
};

// One application the clipboard history ignores.
struct SettingsIgnoredApplicationRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsIgnoredApplicationRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    // The desktop entry's path; empty when it is not known.
    Q_PROPERTY(QString path MEMBER path)

public:
    QString id{};
    QString name{};
    QString subtitle{};
    QString path{};

    friend bool operator==(const SettingsIgnoredApplicationRow&, const SettingsIgnoredApplicationRow&) = default;
};

// One folder file search looks in.
struct SettingsSearchScopeRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsSearchScopeRow)
    Q_PROPERTY(QString path MEMBER path)
    // The path as the page shows it, the home folder as "~".
    Q_PROPERTY(QString displayPath MEMBER displayPath)

public:
    QString path{};
    QString displayPath{};

    friend bool operator==(const SettingsSearchScopeRow&, const SettingsSearchScopeRow&) = default;
};

// One music player the user added for the media keys.
struct SettingsMediaApplicationRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsMediaApplicationRow)
    Q_PROPERTY(QString bundleIdentifier MEMBER bundleIdentifier)
    Q_PROPERTY(QString displayName MEMBER displayName)

public:
    QString bundleIdentifier{};
    QString displayName{};

    friend bool operator==(const SettingsMediaApplicationRow&, const SettingsMediaApplicationRow&) = default;
};

} // namespace kestrovane
