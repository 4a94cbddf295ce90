/*
 * Follows a parcel's tracking data from command to screen. The value tests turn commands into card
 * properties and compare header, message and timeline rows, check that the symbols are available,
 * and work through the scroll arithmetic. The component tests then load the result card and the
 * scrolling surface with a four-event card, and watch which parts are visible and when the scroll
 * animation runs.
 */
#include "KestrovaneViewToolkit/Symbols/SymbolProvider.hpp"
#include "LauncherFeature/Views/Cards/LauncherTrackingSurfaceValues.hpp"
#include "LauncherFeature/Views/Cards/TrackingCardProperties.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "ViewFixture.hpp"
#include "ViewsTestSupport.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kestrovane;

namespace {

// The fields are date, place, title and description. The second event has an empty title on
// purpose, so its row must fall back to "Movimiento".
const LauncherTrackingEventContent delivered{"12/05 10:00", "CABA", "Entregado", "Entregado al destinatario"};
const LauncherTrackingEventContent sorting{"11/05 08:00", "Córdoba", "", "Clasificación en planta"};

// Defaults describe a successful lookup. The status text "Encontrado" reaches the card's status
// line only in the case without events; otherwise the first event or the error decides that line.
LauncherTrackingContent parcel(std::vector<LauncherTrackingEventContent> events,
                               std::optional<std::string> error = std::nullopt,
                               LauncherTrackingStatus status = LauncherTrackingStatus::found) {
    return {.trackingNumber = "RR123456789AR",
            .providerName = "Correo Argentino",
            .status = status,
            .statusText = "Encontrado",
            .events = std::move(events),
            .errorMessage = std::move(error)};
}

// The identity given here comes back as the card's command ID and inside each timeline row's
// identity, so the expected strings below must change along with it.
LauncherCommand trackingCommand(LauncherCommandContent content) {
    return LauncherCommand(LauncherCommandIdentity("tracking:RR123456789AR", CommandCategory::tracking),
                           LauncherCommandPresentation{.title = "Zapatillas", .subtitle = "RR123456789AR"},
                           std::move(content), std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           LauncherCommandExecution{CommandAction::Noop{}, false});
}

TrackingMessageValue message(const char* symbol, const char* title, const char* detail) {
    return {
        .symbol = QString::fromUtf8(symbol), .title = QString::fromUtf8(title), .detail = QString::fromUtf8(detail)};
}

// The fields a case states; the row's date, place and description are left out.
struct TimelineRow {
    QString identity;
    QString title;
    bool isFirst = false;
    bool isLast = false;

    // Compares all four fields, which lets a whole row be checked with one EXPECT_EQ.
    bool operator==(const TimelineRow&) const = default;
};

// The index is the row's place in the filtered timeline, not in the parcel: when the filter leaves
// only the second event, its row ends in "-0" and is both first and last.
TimelineRow timelineRow(int index, const char* title, bool isFirst, bool isLast) {
    return {QStringLiteral("tracking-timeline-tracking:RR123456789AR-%1").arg(index), QString::fromUtf8(title), isFirst,
            isLast};
}

TimelineRow statedFields(const TrackingTimelineRowValue& row) {
    return {row.identity, row.title, row.isFirst, row.isLast};
}

} // namespace

TEST(TrackingViewsTests, CardPropertiesCarryTheHeaderAndTheTimelineUnderTheFilter) {
    struct Case {
        const char* name;
        LauncherCommandContent content;
        const char* filter;
        const char* statusLine;
        const char* statusSymbol;
        TrackingMessageValue message;
        std::vector<TimelineRow> rows;
    };
    // A blank filter keeps every event, and "CORDOBA" finds "Córdoba", so case and accents do not
    // count. The filter touches only the rows: the status line stays "Entregado - CABA" even when
    // the Córdoba event alone is left, or nothing. An error wins over events, so the failed parcel
    // shows no rows although it has one. Rows and a message never appear together in these cases.
    const Case cases[] = {
        {"not looked up yet",
         LauncherCommandContent{},
         "",
         "Buscando...",
         "questionmark.circle.fill",
         message("clock.fill", "Buscando movimientos", "Consultando Correo Argentino"),
         {}},
        {"failed",
         parcel({delivered}, "Error de red."),
         "",
         "No disponible",
         "exclamationmark.triangle.fill",
         message("exclamationmark.triangle.fill", "No se pudo rastrear", "Error de red."),
         {}},
        {"every event",
         parcel({delivered, sorting}),
         "  ",
         "Entregado - CABA",
         "checkmark.circle.fill",
         {},
         {timelineRow(0, "Entregado", true, false), timelineRow(1, "Movimiento", false, true)}},
        {"filtered by place",
         parcel({delivered, sorting}),
         "CORDOBA",
         "Entregado - CABA",
         "checkmark.circle.fill",
         {},
         {timelineRow(0, "Movimiento", true, true)}},
        {"filtered to none",
         parcel({delivered, sorting}),
         "rosario",
         "Entregado - CABA",
         "checkmark.circle.fill",
         message("line.3.horizontal.decrease.circle.fill", "Sin coincidencias",
                 "No hay movimientos que coincidan con el filtro"),
         {}},
        {"no events",
         parcel({}, std::nullopt, LauncherTrackingStatus::notFound),
         "",
         "Encontrado",
         "questionmark.circle.fill",
         message("magnifyingglass", "Sin resultados", "Correo Argentino no devolvio movimientos para este codigo"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto card = trackingResultCardProperties(trackingCommand(c.content), c.filter);
        EXPECT_EQ(card.commandID, "tracking:RR123456789AR");
        EXPECT_EQ(card.title, "Zapatillas");
        EXPECT_EQ(card.trackingNumber, "RR123456789AR");
        EXPECT_EQ(card.statusLine, QString::fromUtf8(c.statusLine));
        EXPECT_EQ(card.statusSymbol, c.statusSymbol);
        EXPECT_EQ(card.message, c.message);
        // Fatal on purpose: the loop below indexes both lists with the same number, so their sizes
        // must agree first.
        ASSERT_EQ(card.rows.size(), qsizetype(c.rows.size()));
        for (qsizetype index = 0; index < card.rows.size(); ++index) {
            EXPECT_EQ(statedFields(card.rows[index]), c.rows[std::size_t(index)]) << index;
        }
    }
    // TimelineRow leaves out place and description, so they are checked here on a single row.
    const auto row = trackingResultCardProperties(trackingCommand(parcel({sorting})), "").rows;
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].location, QStringLiteral("Córdoba"));
    EXPECT_EQ(row[0].description, QStringLiteral("Clasificación en planta"));
}

TEST(TrackingViewsTests, EverySymbolTheCardCanShowShipsWithTheProgram) {
    ViewsTestSupport::viewsTestApplication();
    // This symbol is listed by hand because the loop gathers just the status and message symbols.
    QStringList names = {QStringLiteral("shippingbox.fill")};
    const LauncherCommandContent contents[] = {
        LauncherCommandContent{},
        parcel({delivered}, "Error de red."),
        parcel({delivered}),
        parcel({}, std::nullopt, LauncherTrackingStatus::notFound),
    };
    // Each content is tried unfiltered and with a filter that matches none of its events, which
    // brings out the "no matches" symbol as well.
    for (const auto& content : contents) {
        for (const auto* filter : {"", "rosario"}) {
            const auto card = trackingResultCardProperties(trackingCommand(content), filter);
            names << card.statusSymbol << card.message.symbol;
        }
    }
    // A card with rows has an empty message symbol, which is no name to look up.
    names.removeAll(QString());
    names.removeDuplicates();
    // The hand-listed box, three status symbols and four message symbols make eight; the warning
    // triangle serves as both status and message, which leaves seven. A new symbol in the card
    // changes this count and so draws attention to the list.
    EXPECT_EQ(names.size(), 7);
    for (const auto& name : names) {
        EXPECT_TRUE(SymbolProvider::contains(name.toStdString())) << name.toStdString();
    }
}

// A row is centred by taking its middle less half the view: 500 + 20 - 100 = 420. The result is
// then kept between 0 and content less view, here 1000 - 200 = 800: a row at 40 gives -40 and
// becomes 0, one at 960 gives 880 and becomes 800.
TEST(TrackingViewsTests, ScrollingBringsTheTargetIntoViewWithinTheContent) {
    struct Case {
        const char* name;
        bool alignsTop;
        qreal targetY;
        qreal expected;
    };
    // A 200-high view over 1000 of content; targets 40 high.
    const Case cases[] = {
        {"the top anchor", true, 0, 0},
        {"a middle row, centred", false, 500, 420},
        {"a row near the top cannot scroll above the content", false, 40, 0},
        {"a row near the end cannot scroll past it", false, 960, 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LauncherTrackingSurfaceValues::scrollOffset(c.alignsTop, c.targetY, 40, 200, 1000), c.expected);
    }
    // Here content less view is 100 - 200 = -100; the lower bound of 0 must win, or the short
    // content would be pushed down.
    EXPECT_EQ(LauncherTrackingSurfaceValues::scrollOffset(false, 10, 40, 200, 100), 0)
        << "content shorter than the view";
}

// Shares one engine and one four-event card among the component tests. Members are initialised in
// the order they are declared, so the application must stay above the engine.
class TrackingViewComponentsTests : public ::testing::Test {
protected:
    // A failed load is reported here with the QML error but does not end the test, so callers must
    // still check for null before using the item.
    std::unique_ptr<QQuickItem> load(const char* component, QVariantMap properties) {
        QString error;
        auto item = ViewFixture::load(engine,
                                      {.module = QStringLiteral("Kestrovane.Launcher"),
                                       .component = QString::fromLatin1(component),
                                       .properties = std::move(properties)},
                                      error);
        EXPECT_NE(item, nullptr) << error.toStdString();
        return item;
    }

    QGuiApplication& application = ViewsTestSupport::viewsTestApplication(); // before the engine
    QQmlEngine& engine = ViewFixture::engine();
    const QVariant events = QVariant::fromValue(
        trackingResultCardProperties(trackingCommand(parcel({delivered, sorting, delivered, sorting}))));
};

TEST_F(TrackingViewComponentsTests, EachUseShowsItsPartsOfTheCard) {
    struct Case {
        const char* name;
        bool showsHeader;
        bool showsTimeline;
        bool isInlinePreview;
        bool headerShown;
        bool timelineShown;
    };
    // An inline preview hides the timeline even when showsTimeline is true; the other two uses
    // follow their flags.
    const Case cases[] = {
        {"inline preview", true, true, true, true, false},
        {"result row", true, true, false, true, true},
        {"surface", false, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto card = load("TrackingResultCard", {{"card", events},
                                                      {"width", 420},
                                                      {"showsHeader", c.showsHeader},
                                                      {"showsTimeline", c.showsTimeline},
                                                      {"isInlinePreview", c.isInlinePreview}});
        ASSERT_NE(card, nullptr);
        // Relies on the column being the card's last child and holding exactly two items, so
        // adding an item after it or inside it breaks the lookup.
        const auto parts = card->childItems().last()->childItems(); // the column: header, then timeline
        ASSERT_EQ(parts.size(), 2);
        EXPECT_EQ(parts[0]->isVisible(), c.headerShown);
        EXPECT_EQ(parts[1]->isVisible(), c.timelineShown);
        if (c.isInlinePreview) {
            EXPECT_EQ(parts[0]->implicitHeight(), 74);
        }
    }
}

// The steps share one surface and build on each other: first shown with an event selected, then
// moved to another event, cleared, and finally moved to the first event. Events are processed
// after each change before the animation is read.
TEST_F(TrackingViewComponentsTests, OnlyAChangeOfTheSelectedEventScrollsTheSurface) {
    const auto surface = load("LauncherTrackingSurfaceView",
                              {{"card", events},
                               {"width", 420},
                               {"height", 200},
                               {"selectedTimelineEventScrollID", "tracking-timeline-tracking:RR123456789AR-3"},
                               {"selectedTimelineEventIndex", 3}});
    ASSERT_NE(surface, nullptr);
    auto* animation = surface->findChild<QObject*>(QStringLiteral("scrollAnimation"));
    ASSERT_NE(animation, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(animation->property("running").toBool()) << "the selection it appeared with";

    // The index is set before the scroll ID, so that whatever reacts to the new ID already finds
    // the matching index.
    surface->setProperty("selectedTimelineEventIndex", 2);
    surface->setProperty("selectedTimelineEventScrollID", "tracking-timeline-tracking:RR123456789AR-2");
    QCoreApplication::processEvents();
    EXPECT_TRUE(animation->property("running").toBool());
    const qreal middleRowOffset = animation->property("to").toReal();
    EXPECT_GT(middleRowOffset, 0) << "the third of four events is centred, below the top";
    // Content height less the view's 200 is the furthest the surface can scroll.
    EXPECT_LT(middleRowOffset, surface->property("contentHeight").toReal() - 200) << "and above the end";
    // Stopped by hand, so that the next check sees whether clearing the selection starts it again,
    // not the remains of this scroll.
    animation->setProperty("running", false);

    surface->setProperty("selectedTimelineEventScrollID", QString());
    QCoreApplication::processEvents();
    EXPECT_FALSE(animation->property("running").toBool()) << "no event selected";

    // Moves the surface away from the top first, so that scrolling to 0 is a real movement.
    surface->setProperty("contentY", 120);
    surface->setProperty("selectedTimelineEventIndex", 0);
    surface->setProperty("selectedTimelineEventScrollID", "tracking-timeline-tracking:RR123456789AR-0");
    QCoreApplication::processEvents();
    EXPECT_TRUE(animation->property("running").toBool());
    EXPECT_EQ(animation->property("to").toReal(), 0) << "the first event scrolls to the card's top";
}
