#pragma once

#include <QVariantMap>

#include <string_view>

namespace kestrovane {

class LauncherCommand;

// What the tracking card draws of a command, as its QML `card` property reads it:
// "commandID", "title", "trackingNumber", "statusLine", "statusSymbol", "isLoading", and
// the timeline: a "message" ("symbol", "title", "detail"; empty while rows show) or the
// "rows" the filter keeps, each with "identity", "date", "title", "location",
// "description", "isFirst" and "isLast". An empty filter keeps every event.
[[nodiscard]] QVariantMap trackingResultCardProperties(const LauncherCommand& command,
                                                       std::string_view timelineFilterQuery = {});

} // namespace kestrovane
