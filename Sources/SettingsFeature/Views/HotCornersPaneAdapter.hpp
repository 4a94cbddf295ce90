/*
 * Declares the object the Hot Corners page binds to, with read-only properties for state and
 * invokable methods for edits. The lists of corners and kinds are constant, while the rest is read
 * again whenever `changed` is emitted. An edit goes to the model first and comes back to the page
 * through the model's signals.
 */
#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "SettingsFeature/Views/SettingsOptionRows.hpp"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

class HotCornerSettingsModel;

// The Hot Corners page's side of its model: the helper switch, the corner, what
// the corner opens and the status line. Corners and kinds go by their stored
// names ("topLeft", "lastScreen"). Main thread.
class HotCornersPaneAdapter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings view")
    Q_PROPERTY(bool isHelperEnabled READ isHelperEnabled NOTIFY changed)
    Q_PROPERTY(QString selectedCorner READ selectedCorner NOTIFY changed)
    Q_PROPERTY(QList<kestrovane::SettingsDropdownOptionRow> cornerOptions READ cornerOptions CONSTANT)
    Q_PROPERTY(QString activationKind READ activationKind NOTIFY changed)
    Q_PROPERTY(QList<kestrovane::SettingsDropdownOptionRow> kindOptions READ kindOptions CONSTANT)
    Q_PROPERTY(QString targetDescription READ targetDescription NOTIFY changed)
    // Valued by command id.
    Q_PROPERTY(QList<kestrovane::SettingsDropdownOptionRow> commandOptions READ commandOptions NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)

public:
    HotCornersPaneAdapter(HotCornerSettingsModel& model, QObject* parent);

    [[nodiscard]] bool isHelperEnabled() const;
    [[nodiscard]] QString selectedCorner() const;
    // Static because the corners do not depend on the model, which is also why the property can be
    // CONSTANT.
    [[nodiscard]] static QList<SettingsDropdownOptionRow> cornerOptions();
    [[nodiscard]] QString activationKind() const;
    [[nodiscard]] static QList<SettingsDropdownOptionRow> kindOptions();
    [[nodiscard]] QString targetDescription() const;
    // Builds a new list at each read, since the model's commands can change while the page is
    // open.
    [[nodiscard]] QList<SettingsDropdownOptionRow> commandOptions() const;
    [[nodiscard]] QString statusText() const;

    Q_INVOKABLE void setHelperEnabled(bool isEnabled);
    // Takes a stored name; text that names no corner is ignored.
    Q_INVOKABLE void setSelectedCorner(const QString& corner);
    Q_INVOKABLE void setActivationKind(const QString& kind);
    Q_INVOKABLE void selectCommand(const QString& id);

Q_SIGNALS:
    void changed();

private:
    // Must outlive the adapter, and stays declared before the connections, whose initialisers use
    // it.
    HotCornerSettingsModel& model_;
    SignalConnection preferenceChanges_;
    SignalConnection optionChanges_;
};

} // namespace kestrovane
