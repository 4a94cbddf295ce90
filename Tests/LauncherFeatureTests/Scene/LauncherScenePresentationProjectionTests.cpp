/*
 * Checks what the launcher scene derives from a snapshot and its local state: surface heights,
 * loading, placeholders, which answer is shown inline, and which list and tracking events remain.
 * The tests build snapshots from sample commands, wrap them in a presentation projection and
 * compare plain values. Some go one step further and turn the projection into the key routing
 * snapshot or the content of the surface. Inline answers and tracking parcels get the closest
 * look, because they are shown in different places.
 */
#include "LauncherFeature/Scene/LauncherSceneInteractionProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherSceneSurfaceContent.hpp"

#include "SceneCommands.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Flattens the sections into one list of IDs in display order, so a test can compare the list's
// content without regard to how it is grouped.
std::vector<std::string> sectionIDs(const std::vector<CommandSection>& sections) {
    std::vector<std::string> ids;
    for (const auto& section : sections) {
        for (const auto& command : section.commands) {
            ids.push_back(command.id());
        }
    }
    return ids;
}

// The two events share no place, status or description, so a filter can pick out either one. The
// umlaut in the first place name is there to be matched by plain letters.
const std::vector<LauncherTrackingEventContent> events = {
    {.date = "Mon", .location = "Zürich", .status = "In transit", .description = "Left the hub"},
    {.date = "Tue", .location = "Bern", .status = "Delivered", .description = "Handed over"},
};

} // namespace

// The height moves in a straight line from the resting value to 53 as the morph goes from 0 to 1.
// For weather at half way that is (198 + 53) / 2 = 125.5, for the calculator (154 + 53) / 2 =
// 103.5, and without a card (88 + 53) / 2 = 70.5. A tracking answer stays at 88, because its card
// belongs to the context surface.
TEST(LauncherScenePresentationProjectionTests, SearchSurfaceHeightFollowsTheCardAndTheMorph) {
    struct Case {
        const char* name;
        std::vector<LauncherCommand> commands;
        std::string query;
        double p;
        double height;
    };
    const std::vector<Case> cases = {
        {"weather at rest", {weatherCommand()}, "weather", 0, 198},
        {"weather half way", {weatherCommand()}, "weather", 0.5, 125.5},
        {"calculator at rest", {calculatorCommand()}, "2+2", 0, 154},
        {"calculator half way", {calculatorCommand()}, "2+2", 0.5, 103.5},
        {"no card at rest", {applicationCommand("Safari")}, "saf", 0, 88},
        {"no card half way", {applicationCommand("Safari")}, "saf", 0.5, 70.5},
        {"fully morphed", {weatherCommand()}, "weather", 1, 53},
        {"tracking answer goes to the context surface", {trackingCommand("tracking:1", "1Z")}, "1Z", 0, 88},
    };
    for (const auto& c : cases) {
        LauncherSceneState state;
        state.setLoadingMorphProgress(c.p);
        const auto snapshot = searching(c.query, c.commands);
        EXPECT_DOUBLE_EQ(LauncherScenePresentationProjection(snapshot, state).searchSurfaceState().height, c.height)
            << c.name;
    }
}

// Requested and active are separate: after the request ends, the presentation stays active while
// the morph runs back. A progress of 0.002 still counts as running and 0.0005 as finished. A
// request makes it active at once, even at progress 0, and the query that asks for it may have
// blanks around it and capitals in it.
TEST(LauncherScenePresentationProjectionTests, LoadingStaysActiveUntilTheMorphBackNearlyEnds) {
    struct Case {
        double p;
        std::string query;
        bool requested;
        bool active;
    };
    for (const auto& c :
         std::vector<Case>{{0.0005, "", false, false}, {0.002, "", false, true}, {0, " Sheen Spinner ", true, true}}) {
        LauncherSceneState state;
        state.setLoadingMorphProgress(c.p);
        const auto snapshot = searching(c.query, {});
        const auto surface = LauncherScenePresentationProjection(snapshot, state).searchSurfaceState();
        EXPECT_EQ(surface.isLoadingRequested, c.requested) << c.p;
        EXPECT_EQ(surface.isLoadingPresentationActive, c.active) << c.p;
    }
}

// With nothing measured yet the list still gets a margin of 126. In the second case the footer
// starts at 100 in a viewport that ends at 400, so the area must exceed those 300. In the third
// the footer starts above the viewport, and the area is larger than the whole height of 100.
TEST(LauncherScenePresentationProjectionTests, BottomSafeAreaCoversTheFooter) {
    struct Case {
        SceneRect viewport;
        SceneRect footer;
        double safeArea;
    };
    for (const auto& c : std::vector<Case>{
             {{}, {}, 126},
             {{.x = 0, .y = 0, .width = 600, .height = 400}, {.x = 0, .y = 100, .width = 600, .height = 46}, 375},
             {{.x = 0, .y = 300, .width = 600, .height = 100}, {.x = 0, .y = 100, .width = 600, .height = 46}, 164},
         }) {
        LauncherSceneState state;
        state.setCommandListViewportFrame(c.viewport);
        state.setFooterContentFrame(c.footer);
        const LauncherSceneSnapshot snapshot;
        EXPECT_DOUBLE_EQ(LauncherScenePresentationProjection(snapshot, state).commandListBottomSafeArea(), c.safeArea)
            << c.viewport.y << " " << c.footer.y;
    }
}

TEST(LauncherScenePresentationProjectionTests, PlaceholderAndDestinationFollowScopeAndTracking) {
    const LauncherSceneState state;
    // The calculator command is in the results, but the query holds only blanks. That counts as no
    // query, so the command isn't shown as an inline answer.
    auto root = searching("  ", {calculatorCommand()});
    LauncherScenePresentationProjection rootProjection(root, state);
    EXPECT_FALSE(rootProjection.inlineResult());
    EXPECT_EQ(rootProjection.placeholder(), "Search for apps and commands...");
    EXPECT_TRUE(rootProjection.shouldScrollToTopOnPresentation());
    EXPECT_EQ(rootProjection.destination(),
              LauncherResultContentDestination{LauncherResultContentDestination::List{"root"}});

    // Copies the root snapshot and changes only the scope, so the different placeholder and
    // destination can come from nothing else.
    auto scoped = root;
    scoped.scope.isActive = true;
    EXPECT_EQ(LauncherScenePresentationProjection(scoped, state).placeholder(), "Search...");
    EXPECT_EQ(LauncherScenePresentationProjection(scoped, state).destination(),
              LauncherResultContentDestination{LauncherResultContentDestination::List{"scope:commands"}});
    // A scope may bring its own placeholder, which goes before the general one.
    scoped.scope.searchPlaceholder = "Search clipboard...";
    EXPECT_EQ(LauncherScenePresentationProjection(scoped, state).placeholder(), "Search clipboard...");

    // The opened command left the list: it stays the tracking command, and the
    // query filters its timeline.
    auto tracking = searching("bern", {applicationCommand("Safari")});
    tracking.presentation.openedTrackingCommand = trackingCommand("tracking:1", "1Z", events);
    LauncherScenePresentationProjection trackingProjection(tracking, state);
    EXPECT_EQ(trackingProjection.trackingCommand(), tracking.presentation.openedTrackingCommand);
    EXPECT_EQ(trackingProjection.placeholder(), "Filter tracking...");
    // Only the second event mentions Bern, so one of the two is left.
    EXPECT_EQ(trackingProjection.activeTrackingTimelineEventCount(), 1);
    EXPECT_EQ(trackingProjection.contextSurfaceID(), std::optional<std::string>("tracking:1"));

    // A refreshed copy in the list, found by its tracking number, replaces it.
    const auto refreshed = trackingCommand("tracking:1-new", "1Z", events);
    // The refreshed copy has another ID, so only the number "1Z" can link it to the opened
    // command. A new projection is built because the snapshot has changed.
    tracking.search.visibleSections = {CommandSection::results({applicationCommand("Safari"), refreshed})};
    EXPECT_EQ(LauncherScenePresentationProjection(tracking, state).trackingCommand(), refreshed);
}

// A calculator answer is taken out of the list, as its card already shows it. A parcel stays in
// the list, because its card is drawn in the context surface.
TEST(LauncherScenePresentationProjectionTests, InlineAnswersLeaveTheListUnlessTheyAreTracking) {
    const LauncherSceneState state;
    const auto calculator = searching("2+2", {calculatorCommand(), applicationCommand("Calc")});
    LauncherScenePresentationProjection calculatorProjection(calculator, state);
    EXPECT_EQ(calculatorProjection.inlineResult(), calculatorCommand());
    EXPECT_EQ(sectionIDs(calculatorProjection.listSections()), std::vector<std::string>{"app:Calc"});
    // One more result exists, yet the surface stays closed: the results are collapsed until the
    // user reveals them.
    EXPECT_FALSE(calculatorProjection.searchSurfaceState().shouldShowResultSurface);
    // The footer holding the answer's palette or the system menu comes with them.
    for (const auto open :
         {&LauncherSceneSnapshot::Menus::isActionPaletteVisible, &LauncherSceneSnapshot::Menus::isSystemMenuVisible}) {
        auto withMenu = calculator;
        withMenu.menus.*open = true;
        const LauncherScenePresentationProjection menuProjection(withMenu, state);
        EXPECT_TRUE(menuProjection.searchSurfaceState().shouldShowResultSurface);
        // The surface is open here for the sake of the footer only, so it must not offer the
        // button as well.
        EXPECT_FALSE(LauncherSceneSurfaceContentView::makeStackSnapshot(menuProjection).showsResultsButton);
    }

    auto withArguments = calculator;
    // A selected command that takes arguments needs the search field for them, so the answer gives
    // way even though the query still matches it.
    withArguments.search.selectedInlineArguments = {
        LauncherInlineArgument("ext:cmd", "q", "Query", "", std::nullopt, false, false)};
    EXPECT_FALSE(LauncherScenePresentationProjection(withArguments, state).inlineResult());

    const auto parcel = trackingCommand("tracking:1", "1Z", events);
    const auto tracking = searching("1Z", {parcel});
    LauncherScenePresentationProjection trackingProjection(tracking, state);
    EXPECT_EQ(sectionIDs(trackingProjection.listSections()), std::vector<std::string>{"tracking:1"});
    EXPECT_EQ(trackingProjection.activeTrackingTimelineCommand(), parcel);
    EXPECT_EQ(trackingProjection.activeTrackingTimelineEventCount(), 2); // the query filters only an open timeline

    const auto routing = LauncherSceneInteractionProjection{tracking, trackingProjection, state}.keyRoutingSnapshot();
    EXPECT_TRUE(routing.inlineResultIsTracking);
    // The parcel is the only result, and because it stays in the list it counts as one more to
    // reach. A key press can therefore move into the list from the card.
    EXPECT_TRUE(routing.hasAdditionalSearchResults);
    EXPECT_EQ(routing.activeTrackingTimelineEventCount, 2);
}

// Sets nothing but the camera command. Key routing must treat the open camera like a document,
// although the snapshot holds none, so that keys don't act on a list behind it.
TEST(LauncherScenePresentationProjectionTests, RoutingSnapshotCountsTheCameraAsADocument) {
    const LauncherSceneState state;
    LauncherSceneSnapshot snapshot;
    snapshot.camera.command = applicationCommand("Camera");
    LauncherScenePresentationProjection projection(snapshot, state);
    const auto routing = LauncherSceneInteractionProjection{snapshot, projection, state}.keyRoutingSnapshot();
    EXPECT_TRUE(routing.hasPresentedDocument);
    EXPECT_FALSE(routing.hasAdditionalSearchResults);
}

TEST(LauncherScenePresentationProjectionTests, ExpandedTrackingLookupMatchesByIDOrNumberInSectionOrder) {
    const auto plain = applicationCommand("Safari");
    const auto first = trackingCommand("tracking:a", "1Z");
    const auto second = trackingCommand("tracking:b", "1Z");
    // The plain command comes first and both parcels share one number, so a lookup by number has
    // to pass over the first section and then settle on the earlier parcel.
    const std::vector<CommandSection> sections = {CommandSection::results({plain}),
                                                  CommandSection::files({first, second})};
    struct Case {
        const char* name;
        std::optional<std::string> id;
        std::optional<std::string> number;
        std::optional<std::string> found;
    };
    // With both keys absent nothing may match: comparing two empty numbers as equal would wrongly
    // find Safari. An ID matches any command, tracking or not, and finds the second parcel
    // although the first has the same number.
    for (const auto& c : std::vector<Case>{
             {"both absent", std::nullopt, std::nullopt, std::nullopt},
             {"number only", std::nullopt, "1Z", "tracking:a"},
             {"id", "tracking:b", std::nullopt, "tracking:b"},
             {"id of a plain command", "app:Safari", std::nullopt, "app:Safari"},
             {"unknown", "tracking:z", "9X", std::nullopt},
         }) {
        const auto command = LauncherScenePresentationProjection::openedTrackingCommand(c.id, c.number, sections);
        EXPECT_EQ(command ? std::optional(command->id()) : std::nullopt, c.found) << c.name;
    }
}

// Case and accents are folded, so "ZURICH" finds "Zürich". Each word must occur in the same event,
// but not in the same field: "tue HANDED" matches a date and a description. "zurich delivered"
// finds nothing, because the words belong to different events. When the filter doesn't apply, its
// text is ignored, and a blank filter keeps both events.
TEST(LauncherScenePresentationProjectionTests, TrackingEventsFilterByEveryFoldedWord) {
    const auto parcel = trackingCommand("tracking:1", "1Z", events);
    struct Case {
        const char* filter;
        bool applies;
        std::vector<std::string> dates;
    };
    for (const auto& c : std::vector<Case>{
             {"zurich", false, {"Mon", "Tue"}},
             {"ZURICH transit", true, {"Mon"}},
             {"zurich delivered", true, {}},
             {"   ", true, {"Mon", "Tue"}},
             {"tue HANDED", true, {"Tue"}},
             {"paris", true, {}},
         }) {
        std::vector<std::string> dates;
        for (const auto& event :
             LauncherScenePresentationProjection::filteredTrackingEvents(parcel, c.filter, c.applies)) {
            dates.push_back(event.date);
        }
        // Comparing the dates in order also shows that filtering keeps the events in their
        // original sequence.
        EXPECT_EQ(dates, c.dates) << c.filter;
    }
    // A command that isn't a parcel has no events, and the function returns an empty list for it
    // instead of failing.
    EXPECT_TRUE(
        LauncherScenePresentationProjection::filteredTrackingEvents(applicationCommand("Safari"), "", false).empty());
}

TEST(LauncherScenePresentationProjectionTests, DestinationsCompareAndHashByCaseAndPayload) {
    using Destination = LauncherResultContentDestination;
    const Destination root{Destination::List{"root"}};
    const Destination scope{Destination::List{"scope:commands"}};
    const CommandDetailDocument document{.id = "d", .title = "Command Failed"};
    const Destination detail{Destination::Detail{document}};
    EXPECT_NE(root, scope);
    EXPECT_EQ(detail, Destination{Destination::Detail{document}});
    // Both sides are built separately from the same document, so the hash must come from the
    // content; equal destinations with different hashes would break any hashed container.
    EXPECT_EQ(std::hash<Destination>{}(detail), std::hash<Destination>{}(Destination{Destination::Detail{document}}));
    // Both are List destinations and differ only in their ID. A hash of the case alone would make
    // them equal, so this shows that the payload is part of it.
    EXPECT_NE(std::hash<Destination>{}(root), std::hash<Destination>{}(scope));
}
