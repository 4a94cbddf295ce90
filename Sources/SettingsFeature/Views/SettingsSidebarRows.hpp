/*
 * Value types that carry the sidebar's rows to QML. Their properties read and write the fields
 * directly and have no change signals, so a changed row reaches the view only when a new value or
 * list is handed over. SettingsViewAdapter::visibleExtensions builds the extension rows.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// One built-in pane in the sidebar, with its tile's colours.
struct SettingsSidebarPaneRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsSidebarPaneRow)
    Q_PROPERTY(QString selectionID MEMBER selectionID)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString systemImage MEMBER systemImage)
    Q_PROPERTY(QColor accentColor MEMBER accentColor)
    Q_PROPERTY(QColor gradientLight MEMBER gradientLight)
    Q_PROPERTY(QColor gradientMiddle MEMBER gradientMiddle)
    Q_PROPERTY(QColor gradientDark MEMBER gradientDark)

public:
    QString selectionID{};
    QString name{};
    QString title{};
    QString systemImage{};
    QColor accentColor{};
    QColor gradientLight{};
    QColor gradientMiddle{};
    QColor gradientDark{};

    // Compares every field, the colours included, and takes in a field added later without an edit
    // here.
    friend bool operator==(const SettingsSidebarPaneRow&, const SettingsSidebarPaneRow&) = default;
};

// One installed extension in the sidebar.
struct SettingsSidebarExtensionRow {
    Q_GADGET
    QML_VALUE_TYPE(settingsSidebarExtensionRow)
    Q_PROPERTY(QString selectionID MEMBER selectionID)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString iconPath MEMBER iconPath)

public:
    // The id of the sidebar selection, not `extension.id` itself; SettingsViewAdapter::select
    // takes it back to choose the row.
    QString selectionID{};
    QString title{};
    QString iconPath{};

    friend bool operator==(const SettingsSidebarExtensionRow&, const SettingsSidebarExtensionRow&) = default;
};

} // namespace kestrovane
