#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// Key caps for QML: the caps of a written shortcut and the width a cap takes.
class KeyCaps : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The caps of a shortcut written as the launcher stores it ("cmd+shift+k"); none
    // when it does not parse.
    [[nodiscard]] Q_INVOKABLE static QStringList capTexts(const QString& shortcut);

    // A cap is 16 wide at least and widens to fit its word ("Shift", "Super").
    [[nodiscard]] Q_INVOKABLE static qreal capWidth(const QString& text);

    static constexpr qreal capHeight = 16;
    static constexpr qreal wordPadding = 3;
};

} // namespace kestrovane
