#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <string_view>

namespace kestrovane {

class LauncherCommand;

// Why a parcel's timeline shows no events: a lookup that runs, failed, found nothing
// or kept nothing. Its title is empty while rows show.
struct TrackingMessageValue {
    Q_GADGET
    QML_VALUE_TYPE(trackingMessageValue)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)

public:
    QString symbol{};
    QString title{};
    QString detail{};

    friend bool operator==(const TrackingMessageValue&, const TrackingMessageValue&) = default;
};

// One event of a parcel's timeline.
struct TrackingTimelineRowValue {
    Q_GADGET
    QML_VALUE_TYPE(trackingTimelineRowValue)
    Q_PROPERTY(QString identity MEMBER identity)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString location MEMBER location)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(bool isFirst MEMBER isFirst)
    Q_PROPERTY(bool isLast MEMBER isLast)

public:
    QString identity{};
    QString date{};
    QString title{};
    QString location{};
    QString description{};
    bool isFirst = false;
    bool isLast = false;

    friend bool operator==(const TrackingTimelineRowValue&, const TrackingTimelineRowValue&) = default;
};

// What the tracking card draws of a command: its header and the timeline, the message
// or the rows the filter keeps.
struct TrackingCardValue {
    Q_GADGET
    QML_VALUE_TYPE(trackingCardValue)
    Q_PROPERTY(QString commandID MEMBER commandID)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString trackingNumber MEMBER trackingNumber)
    Q_PROPERTY(QString statusLine MEMBER statusLine)
    Q_PROPERTY(QString statusSymbol MEMBER statusSymbol)
    Q_PROPERTY(bool isLoading MEMBER isLoading)
    Q_PROPERTY(kestrovane::TrackingMessageValue message MEMBER message)
    Q_PROPERTY(QList<kestrovane::TrackingTimelineRowValue> rows MEMBER rows)

public:
    QString commandID{};
    QString title{};
    QString trackingNumber{};
    QString statusLine{};
    QString statusSymbol{};
    bool isLoading = false;
    TrackingMessageValue message{};
    QList<TrackingTimelineRowValue> rows{};

    friend bool operator==(const TrackingCardValue&, const TrackingCardValue&) = default;
};

// An empty filter keeps every event.
[[nodiscard]] TrackingCardValue trackingResultCardProperties(const LauncherCommand& command,
                                                             std::string_view timelineFilterQuery = {});

} // namespace kestrovane
