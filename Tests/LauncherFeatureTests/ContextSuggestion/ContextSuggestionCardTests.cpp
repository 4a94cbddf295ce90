/*
 * Checks the texts, icon and accent colour that a context suggestion card shows for a parcel or a
 * schedule. The parcel's status text comes from the tracking result card's status line, so its
 * precedence rules are tested first, on plain tracking content. The card faces are then compared
 * whole, including a parcel command that carries no tracking result yet.
 */
#include "LauncherFeature/ContextSuggestion/ContextSuggestionCard.hpp"
#include "LauncherFeature/ContextSuggestion/LauncherContextSuggestion.hpp"
#include "LauncherFeature/Scene/LauncherSceneContextSuggestion.hpp"
#include "LauncherFeature/Tracking/TrackingResultCard.hpp"
#include "Support/ManualExecutor.hpp"

#include "../Scene/SceneCommands.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Callers pass the status first, although the struct's initialiser names the location first.
LauncherTrackingEventContent trackingEvent(std::string status, std::string location) {
    return {.location = std::move(location), .status = std::move(status)};
}

} // namespace

TEST(ContextSuggestionCardTests, TheParcelSubtitleIsTheTrackingCardsStatusLine) {
    const auto found = LauncherTrackingContent{.statusText = "Entregado"};
    struct Case {
        const char* name;
        LauncherTrackingContent content;
        std::string subtitle;
    };
    // The order of precedence is loading, then error, then the first event, then the status text.
    // Event parts are trimmed before they are joined, and a part left blank takes its separator
    // with it: " En camino " with "Córdoba" gives "En camino - Córdoba", but with " " it gives "En
    // camino". Later events are ignored.
    const std::vector<Case> cases = {
        {"loading wins over an error", {.isLoading = true, .errorMessage = "timeout"}, "Buscando..."},
        {"error wins over events",
         {.events = {trackingEvent("En camino", "Córdoba")}, .errorMessage = "timeout"},
         "No disponible"},
        {"first event's status and location",
         {.events = {trackingEvent(" En camino ", "Córdoba"), trackingEvent("Recibido", "Salta")}},
         "En camino - Córdoba"},
        {"empty status, location trimmed", {.events = {trackingEvent("", "  Córdoba \n")}}, "Córdoba"},
        {"status only", {.events = {trackingEvent("En camino", " ")}}, "En camino"},
        {"both empty: the status text", {.statusText = "Entregado", .events = {trackingEvent(" ", "\n")}}, "Entregado"},
        {"no events: the status text", found, "Entregado"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrackingResultCard::statusLine(c.content), c.subtitle) << c.name;
    }
}

TEST(ContextSuggestionCardTests, FaceOfEachCase) {
    using Face = ContextSuggestionCard::Face;
    using Content = ContextSuggestionCardContent;
    FakeClock clock;
    auto calendar = LocalCalendar::make("Europe/Oslo", "en_GB");
    // The calendar is dereferenced on the next line, so the test must end here if it could not be
    // made.
    ASSERT_TRUE(calendar);
    // Supplies the wording of the schedule card. The clock is left unset because the one schedule
    // tested is empty, and its texts name no date or time.
    const LauncherContextSuggestion schedule(std::move(*calendar), clock);

    const SRGBColor violetBlue{0.43, 0.36, 0.96};
    // Has a tracking number as its subtitle but no tracking content, which is the state before a
    // lookup.
    auto unlooked = LauncherCommand(LauncherCommandIdentity("track:1", CommandCategory::tracking),
                                    {.title = "Parcel", .subtitle = "RR123456789AR"}, {}, std::nullopt,
                                    LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{}, false});
    struct Case {
        const char* name;
        Content content;
        Face face;
    };
    // Both parcels share the icon and colour and differ in the last text: without content the card
    // reads "Buscando...", with content it takes the first event's status line.
    const std::vector<Case> cases = {
        {"tracking not looked up yet",
         {Content::Tracking{unlooked}},
         {"shippingbox.fill", "Parcel", "RR123456789AR", "Buscando...", violetBlue}},
        {"tracking content",
         {Content::Tracking{trackingCommand("track:2", "CX99", {trackingEvent("En camino", "Salta")})}},
         {"shippingbox.fill", "track:2", "CX99", "En camino - Salta", violetBlue}},
        {"empty schedule",
         {Content::Schedule{}},
         {"calendar", "My Schedule", "No more events today", "Next two weeks are clear", {0.75, 0.18, 0.84}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContextSuggestionCard::face(c.content, schedule), c.face) << c.name;
    }
    const auto placeholder = TrackingResultCard::content(unlooked);
    EXPECT_EQ(placeholder, (LauncherTrackingContent{.trackingNumber = "RR123456789AR",
                                                    .providerName = "Correo Argentino",
                                                    .status = LauncherTrackingStatus::notFound,
                                                    .statusText = "Buscando...",
                                                    .isLoading = true}));
}
