#pragma once

#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"
#include "KestrovaneCommandKit/LauncherAnswerContent.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class LauncherCommand;

// What the tracking card draws for a command: header texts and symbols, the
// timeline section, and the sizes of its three uses. The view binds to these.
namespace TrackingResultCard {

// Where the card is shown; each use has its own flags and sizes.
enum class Use {
    inlinePreview, // under the search field: the header alone, compact
    resultRow,     // a row of the result list: header as the row decides, timeline
    surface,       // the opened parcel: timeline only, filtered by the search text
};

struct Flags {
    bool showsHeader = true;
    bool showsTimeline = true;
    bool isInlinePreview = false;
    bool operator==(const Flags&) const = default;
};

[[nodiscard]] Flags flags(Use use, bool rowShowsHeader = true);
// The inline preview suppresses the timeline whatever it is asked.
[[nodiscard]] bool showsTimelineSection(const Flags& flags);

// The first event's dot and the messages' symbols.
[[nodiscard]] SRGBColor accentColor();
// The header's fill from its top-leading to its bottom-trailing corner, starting at the accent.
[[nodiscard]] std::array<SRGBColor, 3> headerGradient();

// The command's tracking content; for any other command a loading placeholder
// numbered by its subtitle.
[[nodiscard]] LauncherTrackingContent content(const LauncherCommand& command);

// The header's third line: loading, unavailable, the first event's summary, or the status text.
[[nodiscard]] std::string statusLine(const LauncherTrackingContent& content);
// The header's trailing symbol when not loading.
[[nodiscard]] std::string statusSymbol(const LauncherTrackingContent& content);

// A message shown in place of the timeline rows.
struct Message {
    std::string symbol;
    std::string title;
    std::string detail;
    bool operator==(const Message&) const = default;
};

struct TimelineRow {
    LauncherTrackingEventContent event;
    bool isFirst = false;   // drawn with the accent dot
    bool isLast = false;    // drawn without the connector and bottom padding
    std::string identity{}; // what the surface scrolls to
    bool operator==(const TimelineRow&) const = default;
};

// Either a message or the rows kept by the filter (an empty filter keeps all).
struct Timeline {
    std::optional<Message> message{};
    std::vector<TimelineRow> rows{};
    bool operator==(const Timeline&) const = default;
};

[[nodiscard]] Timeline timeline(const LauncherCommand& command, std::string_view filterQuery);

// A row's title: the event's status, or "Movimiento" when it has none.
[[nodiscard]] std::string eventTitle(const LauncherTrackingEventContent& event);

// Points and opacities of the card; the inline preview is the compact variant.
struct Metrics {
    double spacing = 10;
    double cornerRadius = 20;
    double headerHorizontalPadding = 18;
    double headerHeight = 94;
    double iconTileSide = 58;
    double iconTileCornerRadius = 16;
    double iconSymbolSize = 24;
    double textSpacing = 5;
    double titleFontSize = 17;
    double numberFontSize = 14.5;
    double statusFontSize = 12.5;
    double loadingIndicatorSize = 22;
    double statusSymbolSize = 19;
    double borderOpacity = 0.12;
    double borderWidth = 1;
    double shadowOpacity = 0.18;
    double shadowRadius = 10;
    double timelineTopPadding = 16;
    bool operator==(const Metrics&) const = default;
};

[[nodiscard]] Metrics metrics(const Flags& flags, bool isSelected);

} // namespace TrackingResultCard
} // namespace kestrovane
