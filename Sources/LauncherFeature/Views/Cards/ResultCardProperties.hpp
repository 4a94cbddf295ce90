#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

class LauncherCommand;

// What a compact answer card draws of a command: its caption over its value, the
// leading symbol, the action chip's title, and the swatch of a colour answer.
struct CompactResultCardValue {
    Q_GADGET
    QML_VALUE_TYPE(compactResultCardValue)
    Q_PROPERTY(QString caption MEMBER caption)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString leadingSystemImage MEMBER leadingSystemImage)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle)
    Q_PROPERTY(QColor swatchColor MEMBER swatchColor)

public:
    QString caption{};
    QString value{};
    QString leadingSystemImage{};
    QString actionTitle{};
    QColor swatchColor = Qt::black;

    friend bool operator==(const CompactResultCardValue&, const CompactResultCardValue&) = default;
};

// A colour answer or a clipboard entry holding a colour.
[[nodiscard]] CompactResultCardValue colorResultCardProperties(const LauncherCommand& command);

// A calculation, date or time answer.
[[nodiscard]] CompactResultCardValue calculatorResultCardProperties(const LauncherCommand& command);

} // namespace kestrovane
