/*
 * Tests the action palette and the session that holds inline argument values. The palette
 * publishes its base actions as soon as it opens, starts loading extension actions, and publishes
 * a merged list when the load for the current command answers. The tests hold the load completions
 * and fire them late, out of date or after destruction. The argument session is driven directly
 * through its setters, with its signals counted or collected.
 */
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Interaction/LauncherActionPaletteCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherInlineArgumentSession.hpp"

#include "CommandFixtures.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Actions = std::vector<LauncherAction>;
using Shortcut = LauncherKeyboardShortcut;

// An action whose id, title and Noop share one text, so comparing whole events stays readable.
LauncherAction shortcutAction(const std::string& id, std::optional<Shortcut> shortcut = std::nullopt) {
    return LauncherAction{
        .id = id, .title = id, .shortcut = std::move(shortcut), .commandAction = CommandAction::Noop{id}};
}

// Extension loads that answer only when the test says so.
struct PendingLoads {
    // In the order of the open() calls: entry 0 belongs to the first command opened. Each can be
    // called once.
    std::vector<OnceCallable<void(Actions)>> completions;
    int stops = 0;
};

// The palette's callbacks keep references to `loads` and `events`, so both must outlive it; the
// tests declare them first for that reason.
std::unique_ptr<LauncherActionPaletteCoordinator> makePalette(PendingLoads& loads,
                                                              std::vector<LauncherActionPaletteEvent>& events) {
    auto palette = std::make_unique<LauncherActionPaletteCoordinator>(
        [](const LauncherCommand& command, const std::optional<std::string>&) {
            return Actions{shortcutAction("base:" + command.id())};
        },
        [&loads](const LauncherCommand&, const CancellationToken&, OnceCallable<void(Actions)> done) {
            // Parks the completion instead of calling it, leaving the palette in its loading
            // state.
            loads.completions.push_back(std::move(done));
        },
        [](const LauncherCommand& command, const Actions& extension, const std::optional<std::string>&) {
            // Base actions come first and extension actions follow: command "b" with "ext:b" gives
            // "base:b", "ext:b".
            Actions merged{shortcutAction("base:" + command.id())};
            merged.insert(merged.end(), extension.begin(), extension.end());
            return merged;
        },
        [&loads] { ++loads.stops; });
    palette->onEvent = [&events](const LauncherActionPaletteEvent& event) { events.push_back(event); };
    return palette;
}

} // namespace

TEST(LauncherActionPaletteCoordinatorTests, OpensAtOnceAndUpdatesOnlyForTheLatestCommand) {
    PendingLoads loads;
    std::vector<LauncherActionPaletteEvent> events;
    auto palette = makePalette(loads, events);

    palette->open(makeCommandOfCategory("a"), std::nullopt);
    palette->open(makeCommandOfCategory("b"), std::nullopt);
    // Both events are there before any load has answered, so opening doesn't wait for extensions.
    EXPECT_EQ(events, (std::vector<LauncherActionPaletteEvent>{
                          LauncherActionPaletteEvent::Opened{{shortcutAction("base:a")}},
                          LauncherActionPaletteEvent::Opened{{shortcutAction("base:b")}},
                      }));
    ASSERT_EQ(loads.completions.size(), 2u);
    // The answer for "a" arrives after "b" was opened and must be dropped; only the next one, for
    // "b", adds a third event.
    loads.completions[0]({shortcutAction("ext:late")});
    loads.completions[1]({shortcutAction("ext:b")});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2], LauncherActionPaletteEvent(LauncherActionPaletteEvent::Updated{
                             {shortcutAction("base:b"), shortcutAction("ext:b")}, "b"}));
    EXPECT_FALSE(palette->isLoading());
}

TEST(LauncherActionPaletteCoordinatorTests, StoppingOrDestroyingDropsAPendingLoad) {
    PendingLoads loads;
    std::vector<LauncherActionPaletteEvent> events;
    auto palette = makePalette(loads, events);
    palette->open(makeCommandOfCategory("a"), std::nullopt);
    // Stopping doesn't take back the completion the test holds, so the palette itself has to
    // ignore the call that follows.
    palette->stopExtensions();
    loads.completions[0]({shortcutAction("ext")});
    // Only the Opened event from open() is there; the stopped load added no Updated event.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(loads.stops, 1);

    palette->open(makeCommandOfCategory("b"), std::nullopt);
    // Destroys the palette while its second load is still pending; `loads` and `events` live on,
    // so the late call can be made and checked.
    palette.reset();
    loads.completions[1]({shortcutAction("ext")}); // must not touch the destroyed coordinator
    EXPECT_EQ(events.size(), 2u);
}

TEST(LauncherInlineArgumentSessionTests, ValuesFallBackToDefaultsAndNotifyAsTheirSettersSay) {
    LauncherInlineArgumentSession session;
    int notifications = 0;
    auto connection = session.valuesChanged.connect([&] { ++notifications; });
    // Values are keyed by the first two texts joined with a colon, so this argument is
    // "open-url:query".
    const LauncherInlineArgument withDefault("open-url", "query", "Query", "", "kestrovane", false, false);
    const LauncherInlineArgument withoutDefault("open-url", "page", "Page", "", std::nullopt, false, false);

    // Nothing has been set yet: the default is shown where there is one, and an empty string
    // otherwise.
    EXPECT_EQ(session.value(withDefault), "kestrovane");
    EXPECT_EQ(session.value(withoutDefault), "");
    session.setValue("typed", "open-url:query");
    session.setValue("typed", "open-url:query");
    EXPECT_EQ(session.value(withDefault), "typed");
    session.setValues(session.values());
    session.clear();
    session.clear();
    // Five setter calls were made but only the first setValue() and the first clear() changed the
    // values, so some unchanged calls notify and others stay silent. Altering either behaviour
    // shifts this count.
    EXPECT_EQ(notifications, 3);
}

// The mark is tied to one argument id: filling that argument or clearing the session removes it,
// and filling another leaves it alone.
TEST(LauncherInlineArgumentSessionTests, ARefusedRunMarksItsBlankArgumentUntilItIsFilledOrTheValuesAreReset) {
    LauncherInlineArgumentSession session;
    std::vector<std::string> marked;
    auto connection = session.missingMarked.connect([&](const std::string& id) { marked.push_back(id); });
    session.markMissing("cmd:name");
    session.markMissing("cmd:name");
    EXPECT_EQ(marked, (std::vector<std::string>{"cmd:name", "cmd:name"})) << "each refusal is told";
    session.setValue("x", "cmd:year");
    EXPECT_EQ(session.missingArgumentID(), "cmd:name") << "another argument's value leaves the mark";
    session.setValue("Ada", "cmd:name");
    EXPECT_EQ(session.missingArgumentID(), std::nullopt);
    session.markMissing("cmd:name");
    session.clear();
    EXPECT_EQ(session.missingArgumentID(), std::nullopt);
}

// Spaces, tabs and line breaks alone count as blank, while " Ada " counts as filled despite the
// spaces around it. An optional argument is not reported even when empty.
TEST(LauncherInlineArgumentSessionTests, ARequiredArgumentIsMissingWhileItHoldsOnlySpaces) {
    const LauncherInlineArgument required("cmd", "name", "Name", "", std::nullopt, true, false);
    const LauncherInlineArgument optional("cmd", "year", "Year", "", std::nullopt, false, false);
    EXPECT_TRUE(isMissingRequiredValue(required, ""));
    EXPECT_TRUE(isMissingRequiredValue(required, " \n\t"));
    EXPECT_FALSE(isMissingRequiredValue(required, " Ada "));
    EXPECT_FALSE(isMissingRequiredValue(optional, ""));
}
