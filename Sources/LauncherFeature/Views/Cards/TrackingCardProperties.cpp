#include "LauncherFeature/Views/Cards/TrackingCardProperties.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Tracking/TrackingResultCard.hpp"

#include <QVariantList>

namespace kestrovane {
namespace {

QString qString(const std::string& text) {
    return QString::fromStdString(text);
}

QVariantMap message(const std::optional<TrackingResultCard::Message>& message) {
    if (!message) {
        return {};
    }
    return {{QStringLiteral("symbol"), qString(message->symbol)},
            {QStringLiteral("title"), qString(message->title)},
            {QStringLiteral("detail"), qString(message->detail)}};
}

QVariantList rows(const std::vector<TrackingResultCard::TimelineRow>& rows) {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(rows.size()));
    for (const auto& row : rows) {
        list.append(QVariantMap{{QStringLiteral("identity"), qString(row.identity)},
                                {QStringLiteral("date"), qString(row.event.date)},
                                {QStringLiteral("title"), qString(TrackingResultCard::eventTitle(row.event))},
                                {QStringLiteral("location"), qString(row.event.location)},
                                {QStringLiteral("description"), qString(row.event.description)},
                                {QStringLiteral("isFirst"), row.isFirst},
                                {QStringLiteral("isLast"), row.isLast}});
    }
    return list;
}

} // namespace

QVariantMap trackingResultCardProperties(const LauncherCommand& command, std::string_view timelineFilterQuery) {
    const auto content = TrackingResultCard::content(command);
    const auto timeline = TrackingResultCard::timeline(command, timelineFilterQuery);
    return {{QStringLiteral("commandID"), qString(command.id())},
            {QStringLiteral("title"), qString(command.presentation().title)},
            {QStringLiteral("trackingNumber"), qString(content.trackingNumber)},
            {QStringLiteral("statusLine"), qString(TrackingResultCard::statusLine(content))},
            {QStringLiteral("statusSymbol"), qString(TrackingResultCard::statusSymbol(content))},
            {QStringLiteral("isLoading"), content.isLoading},
            {QStringLiteral("message"), message(timeline.message)},
            {QStringLiteral("rows"), rows(timeline.rows)}};
}

} // namespace kestrovane
