#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// Ties a focus state kept in C++ to an item's active focus, both ways: setting
// `focused` gives the item focus or takes it away; the item gaining or losing focus
// by itself (a click, Tab) changes `focused`, whose change the host passes back to
// its state.
class FocusMirror : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY focusedChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* item);
    [[nodiscard]] bool focused() const { return focused_; }
    void setFocused(bool focused);

Q_SIGNALS:
    void targetChanged();
    void focusedChanged();

private:
    void applyToTarget();
    void followTarget();

    QPointer<QQuickItem> target_;
    bool focused_ = false;
};

} // namespace kestrovane
