/*
 * Checks which card the context area shows, the schedule or a parcel, and when that card counts as
 * selected. Each case builds a scene snapshot, wraps it in a presentation projection together with
 * the scene state, and asks the view's static functions. No view is built, so the tests cover the
 * decision and not the drawing.
 */
#include "LauncherFeature/Navigation/LauncherScheduleScopeLoader.hpp"
#include "LauncherFeature/Scene/LauncherSceneContextSuggestion.hpp"
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"

#include "SceneCommands.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Content = ContextSuggestionCardContent;

} // namespace

TEST(LauncherSceneContextSuggestionTests, ContentPrefersTheScheduleThenTheParcel) {
    const auto parcel = trackingCommand("tracking:1", "1Z");
    const auto meeting = sceneCommand("calendar:1", CommandCategory::calendarEvents);
    struct Case {
        const char* name;
        LauncherSceneSnapshot snapshot;
        Content content;
    };
    // An empty query with the schedule scope open. The scope is filled by hand, so no calendar has
    // to be loaded.
    auto schedule = searching("", {});
    schedule.scope = {.isActive = true, .isScheduleActive = true, .scheduleCommands = {meeting}};
    // The query is a single blank, which must still give the schedule overview; without events its
    // list is simply empty.
    auto emptySchedule = searching(" ", {});
    emptySchedule.scope = {.isActive = true, .isScheduleActive = true};
    auto opened = searching("", {});
    opened.presentation.openedTrackingCommand = parcel;
    // The schedule loads this many events at most: a list that long may be cut.
    const std::vector<LauncherCommand> fullList(LauncherScheduleScopeLoader::defaultEventLimit, meeting);
    auto fullSchedule = searching("", {});
    fullSchedule.scope = {.isActive = true, .isScheduleActive = true, .scheduleCommands = fullList};
    const std::vector<Case> cases = {
        {"schedule overview", schedule, {Content::Schedule{{meeting}}}},
        {"schedule overview of a full list", fullSchedule, {Content::Schedule{fullList, true}}},
        {"schedule overview without events", emptySchedule, {Content::Schedule{}}},
        {"tracking answer", searching("1Z", {parcel}), {Content::Tracking{parcel}}},
        {"opened tracking command", opened, {Content::Tracking{parcel}}},
        {"weather answer never", searching("weather", {weatherCommand()}), {Content::Schedule{}}},
    };
    LauncherSceneState state;
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherSceneContextSuggestionView::content(LauncherScenePresentationProjection(c.snapshot, state)),
                  c.content)
            << c.name;
    }
}

// Two conditions must hold together: the selected ID is the parcel's, and media isn't selected.
// The second row breaks only the media condition, the third and fourth only the ID.
TEST(LauncherSceneContextSuggestionTests, SelectedOnlyForTheSelectedParcelWhileMediaIsNot) {
    LauncherSceneState state;
    struct Case {
        std::optional<std::string> selectedID;
        bool mediaSelected;
        bool selected;
    };
    for (const auto& c : std::vector<Case>{{"tracking:1", false, true},
                                           {"tracking:1", true, false},
                                           {"app:x", false, false},
                                           {std::nullopt, false, false}}) {
        auto snapshot = searching("1Z", {trackingCommand("tracking:1", "1Z")});
        snapshot.search.selectedCommandID = c.selectedID;
        snapshot.media.isSelected = c.mediaSelected;
        EXPECT_EQ(LauncherSceneContextSuggestionView::isSelected(LauncherScenePresentationProjection(snapshot, state)),
                  c.selected);
    }
    // With the schedule scope active and no parcel in the snapshot, there is nothing for the card
    // to be selected as.
    auto schedule = searching("", {});
    schedule.scope = {.isActive = true, .isScheduleActive = true};
    EXPECT_FALSE(LauncherSceneContextSuggestionView::isSelected(LauncherScenePresentationProjection(schedule, state)));
    // Opening a schedule card finds no parcel, so the search field takes focus.
    EXPECT_FALSE(LauncherSceneContextSuggestionView::contextTrackingCommand(
        LauncherScenePresentationProjection(schedule, state)));
}
