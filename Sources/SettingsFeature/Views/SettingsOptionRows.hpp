#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// One entry of a settings dropdown: what choosing it writes, and what it reads.
struct SettingsDropdownOptionRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsDropdownOption)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString title MEMBER title)

public:
    QString value{};
    QString title{};

    friend bool operator==(const SettingsDropdownOptionRow&, const SettingsDropdownOptionRow&) = default;
};

// One entry of an application picker: an installed application, or the desktop's default.
struct SettingsApplicationOptionRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsApplicationOption)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    // The desktop-file id; empty for the desktop's default.
    Q_PROPERTY(QString bundleIdentifier MEMBER bundleIdentifier)
    // The desktop entry's path; empty when there is none.
    Q_PROPERTY(QString iconPath MEMBER iconPath)

public:
    QString id{};
    QString title{};
    QString bundleIdentifier{};
    QString iconPath{};

    friend bool operator==(const SettingsApplicationOptionRow&, const SettingsApplicationOptionRow&) = default;
};

} // namespace kestrovane
