#pragma once

#include "SettingsFeature/Views/SettingsOptionRows.hpp"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// One preference row of an imported extension's page, with its editor and value.
struct StoreExtensionPreferenceRowValues {
    Q_GADGET
    QML_VALUE_TYPE(storeExtensionPreferenceRow)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    // "toggle", "dropdown", "secureField" or "textField".
    Q_PROPERTY(QString editor MEMBER editor)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(bool isOn MEMBER isOn)
    Q_PROPERTY(QString placeholder MEMBER placeholder)
    Q_PROPERTY(QList<kestrovane::SettingsDropdownOptionRow> options MEMBER options)
    // Marked "Required"; while its value is blank too, the commands that need it do not run.
    Q_PROPERTY(bool isRequired MEMBER isRequired)
    Q_PROPERTY(bool lacksValue MEMBER lacksValue)

public:
    QString name{};
    QString title{};
    QString subtitle{};
    QString editor{};
    QString value{};
    bool isOn = false;
    QString placeholder{};
    QList<SettingsDropdownOptionRow> options{};
    bool isRequired = false;
    bool lacksValue = false;

    friend bool operator==(const StoreExtensionPreferenceRowValues&,
                           const StoreExtensionPreferenceRowValues&) = default;
};

// One command row of an imported extension's page.
struct StoreExtensionCommandRowValues {
    Q_GADGET
    QML_VALUE_TYPE(storeExtensionCommandRow)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString iconPath MEMBER iconPath)
    // Only a command that declares preferences has a page of them.
    Q_PROPERTY(bool opensPreferences MEMBER opensPreferences)
    Q_PROPERTY(bool isEnabled MEMBER isEnabled)
    // Why the command cannot run here; empty for one that can.
    Q_PROPERTY(QString unavailableReason MEMBER unavailableReason)

public:
    QString name{};
    QString title{};
    QString iconPath{};
    bool opensPreferences = false;
    bool isEnabled = false;
    QString unavailableReason{};

    friend bool operator==(const StoreExtensionCommandRowValues&, const StoreExtensionCommandRowValues&) = default;
};

} // namespace kestrovane
