/*
 * Declares the weather card's content as one QML value type and the function that fills it from a
 * command. Sizes and outline are not part of it.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// A forward declaration is enough because the command is only taken by reference.
class LauncherCommand;

// What the weather card draws of a command.
struct WeatherCardValue {
    Q_GADGET
    QML_VALUE_TYPE(weatherCardValue)
    Q_PROPERTY(QString placeName MEMBER placeName)
    Q_PROPERTY(QString temperature MEMBER temperature)
    Q_PROPERTY(QString condition MEMBER condition)
    Q_PROPERTY(QString detailText MEMBER detailText)
    Q_PROPERTY(QString symbolName MEMBER symbolName)
    Q_PROPERTY(QColor symbolColor MEMBER symbolColor)
    // Top, middle and bottom.
    Q_PROPERTY(QList<QColor> gradientColors MEMBER gradientColors)
    Q_PROPERTY(bool isLoading MEMBER isLoading)

public:
    QString placeName{};
    QString temperature{};
    QString condition{};
    QString detailText{};
    QString symbolName{};
    QColor symbolColor = Qt::white;
    // Three entries, so a card bound to a default value still finds a top, middle and bottom
    // colour.
    QList<QColor> gradientColors = {Qt::black, Qt::black, Qt::black};
    bool isLoading = false;

    // Compares every field, gradient included.
    friend bool operator==(const WeatherCardValue&, const WeatherCardValue&) = default;
};

[[nodiscard]] WeatherCardValue weatherResultCardProperties(const LauncherCommand& command);

} // namespace kestrovane
