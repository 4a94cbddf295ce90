/*
 * Checks the functions that turn a tracking command into what its card shows: the content, a
 * status line and symbol, timeline rows or a message in their place, and the sizes for each use.
 * `tracking` builds content and `commandWith` wraps it in a command, because the timeline
 * functions take a whole command while the status functions take the content alone. Most
 * expectations sit in tables of cases, where the order of precedence between loading, error and
 * events can be read. The last test covers where the tracking surface scrolls for a selected
 * event.
 */
#include "LauncherFeature/Tracking/TrackingResultCard.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Tracking/LauncherTrackingSurface.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace kestrovane {
namespace {

namespace trackingCard = TrackingResultCard;

// The place is padded on purpose: the summary expected from this event is "Entregado - CABA",
// without the spaces.
const LauncherTrackingEventContent delivered{"12/05 10:00", "  CABA ", "Entregado", "Entregado al destinatario"};
const LauncherTrackingEventContent sorting{"11/05 08:00", "Córdoba", "En tránsito", "Clasificación en planta"};
// A whitespace place and an empty third field leave nothing to summarise, which exercises the
// fallbacks for the status line and the event title.
const LauncherTrackingEventContent blank{"10/05", "   ", "", "Admitido"};

// The subtitle reads RR-1-AR while the content from `tracking` has RR1AR, so a test can tell which
// of the two a card took its number from.
LauncherCommand commandWith(LauncherCommandContent content) {
    return LauncherCommand(LauncherCommandIdentity("tracking:rr1", CommandCategory::tracking),
                           LauncherCommandPresentation{.title = "Correo Argentino", .subtitle = "RR-1-AR"},
                           std::move(content), std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           LauncherCommandExecution{CommandAction::Noop{}, false});
}

LauncherTrackingContent tracking(std::vector<LauncherTrackingEventContent> events,
                                 std::optional<std::string> error = std::nullopt, bool isLoading = false,
                                 LauncherTrackingStatus status = LauncherTrackingStatus::found) {
    return {.trackingNumber = "RR1AR",
            .providerName = "Correo Argentino",
            .status = status,
            .statusText = "Encontrado",
            .events = std::move(events),
            .isLoading = isLoading,
            .errorMessage = std::move(error)};
}

TEST(TrackingResultCardTest, ACommandWithoutTrackingContentIsALoadingCardNumberedBySubtitle) {
    // With no tracking content the card falls back to the command's row: the number comes from the
    // subtitle and the provider from the title, and the card counts as loading.
    const auto content = trackingCard::content(commandWith(LauncherCommandContent{}));
    EXPECT_EQ(content.trackingNumber, "RR-1-AR");
    EXPECT_EQ(content.providerName, "Correo Argentino");
    EXPECT_EQ(content.statusText, "Buscando...");
    EXPECT_TRUE(content.isLoading);
    EXPECT_EQ(trackingCard::timeline(commandWith(LauncherCommandContent{}), "").message->title, "Buscando movimientos");
}

TEST(TrackingResultCardTest, StatusLineAndSymbolFollowTheFirstMatchingRule) {
    struct Case {
        std::string name;
        LauncherTrackingContent content;
        std::string line;
        std::string symbol;
    };
    // Loading decides the line but not the symbol, which still follows the found status. An error
    // overrides both. Otherwise only the first event can supply the line: with a blank one in
    // front, the status text is used even though the second event has a summary.
    const std::vector<Case> cases{
        {"loading", tracking({delivered}, std::nullopt, true), "Buscando...", "checkmark.circle.fill"},
        {"error wins over events", tracking({delivered}, "Sin conexion"), "No disponible",
         "exclamationmark.triangle.fill"},
        {"first event summary", tracking({delivered, sorting}), "Entregado - CABA", "checkmark.circle.fill"},
        {"blank first event", tracking({blank, delivered}), "Encontrado", "checkmark.circle.fill"},
        {"no events, not found", tracking({}, std::nullopt, false, LauncherTrackingStatus::notFound), "Encontrado",
         "questionmark.circle.fill"},
    };
    // The cases take every branch, so these are all the symbols the card can draw.
    std::set<std::string> symbols;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trackingCard::statusLine(c.content), c.line);
        EXPECT_EQ(trackingCard::statusSymbol(c.content), c.symbol);
        symbols.insert(trackingCard::statusSymbol(c.content));
    }
    // The set holds only symbols the cases above produced, so a new symbol needs a case of its own
    // to be checked here.
    EXPECT_THAT(test::symbolsWithoutDrawing(symbols), ::testing::IsEmpty());
}

TEST(TrackingResultCardTest, TheTimelineSectionShowsRowsOrTheMessageThatExplainsTheirAbsence) {
    struct Case {
        std::string name;
        LauncherTrackingContent content;
        std::string filter;
        std::optional<trackingCard::Message> message;
        std::size_t rowCount;
    };
    // An error hides the events even when there are some. A filter is split into words that must
    // all match, though in different fields if need be: "cordoba transito" finds "Córdoba" in one
    // field and "En tránsito" in another, ignoring case and accents. A filter of spaces counts as
    // none and keeps both rows.
    const std::vector<Case> cases{
        {"error", tracking({delivered}, "Sin conexion"), "",
         trackingCard::Message{"exclamationmark.triangle.fill", "No se pudo rastrear", "Sin conexion"}, 0},
        {"no events", tracking({}), "",
         trackingCard::Message{"magnifyingglass", "Sin resultados",
                               "Correo Argentino no devolvio movimientos para este codigo"},
         0},
        {"filter keeps none", tracking({delivered, sorting}), "Rosario",
         trackingCard::Message{"line.3.horizontal.decrease.circle.fill", "Sin coincidencias",
                               "No hay movimientos que coincidan con el filtro"},
         0},
        {"blank filter keeps all", tracking({delivered, sorting}), "   ", std::nullopt, 2},
        {"words across fields, other case", tracking({delivered, sorting}), "ENTREGADO destinatario", std::nullopt, 1},
        {"accent typed, none in text", tracking({delivered, sorting}), "clasificación planta", std::nullopt, 1},
        {"no accent typed, accent in text", tracking({delivered, sorting}), "cordoba transito", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto timeline = trackingCard::timeline(commandWith(c.content), c.filter);
        EXPECT_EQ(timeline.message, c.message);
        EXPECT_EQ(timeline.rows.size(), c.rowCount);
    }
}

TEST(TrackingResultCardTest, RowsAreIdentifiedByPositionAmongTheKeptEvents) {
    const auto rows = trackingCard::timeline(commandWith(tracking({delivered, sorting, blank})), "").rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].identity, "tracking-timeline-tracking:rr1-0");
    EXPECT_EQ(rows[2].identity, "tracking-timeline-tracking:rr1-2");
    EXPECT_TRUE(rows[0].isFirst && !rows[0].isLast);
    EXPECT_TRUE(!rows[2].isFirst && rows[2].isLast);
    // The blank event has no text for its title, so the generic "Movimiento" stands in.
    EXPECT_EQ(trackingCard::eventTitle(rows[2].event), "Movimiento");
    EXPECT_EQ(trackingCard::eventTitle(rows[0].event), "Entregado");

    // The filter keeps only the second event, yet its identity ends in 0 and it is both first and
    // last. Positions are counted after filtering, so the same event can have another identity
    // under another filter.
    const auto single = trackingCard::timeline(commandWith(tracking({delivered, sorting})), "cordoba").rows;
    ASSERT_EQ(single.size(), 1u);
    EXPECT_TRUE(single[0].isFirst && single[0].isLast);
    EXPECT_EQ(single[0].identity, "tracking-timeline-tracking:rr1-0");
}

TEST(TrackingResultCardTest, EachUseHasItsFlagsAndSizes) {
    struct Case {
        trackingCard::Use use;
        bool selected;
        bool showsSection;
        double height, tile, dots, shadowOpacity, borderWidth, timelineTop;
    };
    // Selecting a result row raises the shadow from 0.18 to 0.3 and the border from 1 to 1.5. The
    // surface matches an unselected row except for its top padding, 2 instead of 16. The inline
    // preview has no shadow and no timeline section.
    const std::vector<Case> cases{
        {trackingCard::Use::inlinePreview, true, false, 74, 48, 20, 0, 1.5, 16},
        {trackingCard::Use::resultRow, false, true, 94, 58, 22, 0.18, 1, 16},
        {trackingCard::Use::resultRow, true, true, 94, 58, 22, 0.3, 1.5, 16},
        {trackingCard::Use::surface, false, true, 94, 58, 22, 0.18, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.use));
        const auto flags = trackingCard::flags(c.use);
        // Sizes are derived from the flags and the selection, not from the use directly.
        const auto metrics = trackingCard::metrics(flags, c.selected);
        EXPECT_EQ(trackingCard::showsTimelineSection(flags), c.showsSection);
        EXPECT_EQ(metrics.headerHeight, c.height);
        EXPECT_EQ(metrics.iconTileSide, c.tile);
        EXPECT_EQ(metrics.loadingIndicatorSize, c.dots);
        EXPECT_EQ(metrics.shadowOpacity, c.shadowOpacity);
        EXPECT_EQ(metrics.borderWidth, c.borderWidth);
        EXPECT_EQ(metrics.timelineTopPadding, c.timelineTop);
    }
    EXPECT_FALSE(trackingCard::flags(trackingCard::Use::resultRow, false).showsHeader);
}

TEST(LauncherTrackingSurfaceTest, TheSelectedEventScrollsIntoViewAndTheFirstToTheCardsTop) {
    using Target = LauncherTrackingSurface::ScrollTarget;
    struct Case {
        std::optional<std::string> id;
        int index;
        std::optional<Target> target;
    };
    // Without an ID there is nothing to scroll to, whatever the index. Index 0 goes to the anchor
    // at the card's top instead of its own row, and later rows are centred under their own ID.
    const std::vector<Case> cases{
        {std::nullopt, 3, std::nullopt},
        {"tracking-timeline-a-0", 0, Target{"__tracking-inline-detail-top__", Target::Alignment::top}},
        {"tracking-timeline-a-2", 2, Target{"tracking-timeline-a-2", Target::Alignment::center}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(LauncherTrackingSurface::scrollTarget(c.id, c.index), c.target);
    }
}

} // namespace
} // namespace kestrovane
