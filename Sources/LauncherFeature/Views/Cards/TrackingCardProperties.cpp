/*
 * Flattens a tracking command into the value its card draws. The header fields come from the
 * command and its parsed content, while the message and rows come from a timeline built with the
 * filter query. TrackingResultCard makes the choices; the helpers here convert its results to Qt
 * types.
 */
#include "LauncherFeature/Views/Cards/TrackingCardProperties.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneViewToolkit/QtStrings.hpp"
#include "LauncherFeature/Tracking/TrackingResultCard.hpp"

namespace kestrovane {
namespace {

// No message becomes a value with three empty strings, since the QML value type has no optional.
TrackingMessageValue message(const std::optional<TrackingResultCard::Message>& message) {
    if (!message) {
        return {};
    }
    return {.symbol = qString(message->symbol), .title = qString(message->title), .detail = qString(message->detail)};
}

// Keeps the order of the timeline. The first and last flags are copied as given rather than worked
// out from the list position.
QList<TrackingTimelineRowValue> rows(const std::vector<TrackingResultCard::TimelineRow>& rows) {
    QList<TrackingTimelineRowValue> list;
    list.reserve(static_cast<qsizetype>(rows.size()));
    for (const auto& row : rows) {
        list.append({.identity = qString(row.identity),
                     .date = qString(row.event.date),
                     .title = qString(TrackingResultCard::eventTitle(row.event)),
                     .location = qString(row.event.location),
                     .description = qString(row.event.description),
                     .isFirst = row.isFirst,
                     .isLast = row.isLast});
    }
    return list;
}

} // namespace

TrackingCardValue trackingResultCardProperties(const LauncherCommand& command, std::string_view timelineFilterQuery) {
    const auto content = TrackingResultCard::content(command);
    // Only the timeline receives the query, so typing in the filter leaves the header fields
    // unchanged.
    const auto timeline = TrackingResultCard::timeline(command, timelineFilterQuery);
    return {.commandID = qString(command.id()),
            .title = qString(command.presentation().title),
            .trackingNumber = qString(content.trackingNumber),
            .statusLine = qString(TrackingResultCard::statusLine(content)),
            .statusSymbol = qString(TrackingResultCard::statusSymbol(content)),
            .isLoading = content.isLoading,
            .message = message(timeline.message),
            .rows = rows(timeline.rows)};
}

} // namespace kestrovane
