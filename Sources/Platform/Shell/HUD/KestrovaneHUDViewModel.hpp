#pragma once

#include "KestrovaneViewToolkit/CommandIcon/CommandIconValue.hpp"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// What the heads-up view binds to: one presentation, already turned into texts,
// fonts, the command's icon and its image address, and the symbol to draw. Replaced in place for every new
// presentation.
class KestrovaneHUDViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The heads-up view's model is made by its panel.")
    Q_PROPERTY(QString title MEMBER title NOTIFY changed)
    Q_PROPERTY(QString subtitle MEMBER subtitle NOTIFY changed)
    Q_PROPERTY(QFont titleFont MEMBER titleFont NOTIFY changed)
    Q_PROPERTY(QFont subtitleFont MEMBER subtitleFont NOTIFY changed)
    Q_PROPERTY(double capsuleWidth MEMBER capsuleWidth NOTIFY changed)
    Q_PROPERTY(bool hasIcon MEMBER hasIcon NOTIFY changed)
    Q_PROPERTY(kestrovane::CommandIconValue icon MEMBER icon NOTIFY changed)
    Q_PROPERTY(QUrl iconSource MEMBER iconSource NOTIFY changed)
    Q_PROPERTY(Accessory accessory MEMBER accessory NOTIFY changed)
    Q_PROPERTY(QString symbolName MEMBER symbolName NOTIFY changed)
    Q_PROPERTY(QColor symbolColor MEMBER symbolColor NOTIFY changed)
    Q_PROPERTY(QString announcement MEMBER announcement NOTIFY changed)

public:
    // What the capsule shows after its text. QML reads enumeration values only when
    // they start with a capital letter.
    enum class Accessory { NoAccessory, Progress, Symbol };
    Q_ENUM(Accessory)

    using QObject::QObject;

    QString title;
    QString subtitle;
    QFont titleFont;
    QFont subtitleFont;
    double capsuleWidth = 0;
    bool hasIcon = false;
    // The command's icon as the shared icon view draws it: its symbol until its image loads.
    CommandIconValue icon;
    QUrl iconSource;
    Accessory accessory = Accessory::NoAccessory;
    QString symbolName;
    QColor symbolColor;
    QString announcement;

Q_SIGNALS:
    void changed();
};

} // namespace kestrovane
