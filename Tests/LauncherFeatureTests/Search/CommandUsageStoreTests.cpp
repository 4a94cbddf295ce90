/*
 * Checks which launcher commands gain a use count, how counts order suggestions, and how records
 * persist in user defaults. Tests record commands through a store built on the fixture's in-memory
 * defaults and settable clock, then read counts back through a key predicate. A second store on
 * the same defaults shows what was persisted rather than merely held in memory. Some tests compare
 * or plant the stored JSON itself, which pins its key, member names and date unit.
 */
#include "FileSearchFeature/LauncherFileSearchResultMapper.hpp"
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "KestrovaneShared/Json/JsonDates.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionPlatformFactory.hpp"
#include "LauncherFeature/Search/CommandUsageStore.hpp"
#include "SearchTestCommands.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kestrovane;
using namespace kestrovane::searchtests;
using namespace std::chrono_literals;

namespace {

using Ids = std::vector<std::string>;

// The policy defaults to eligible, so a test expecting no count must get that from the category or
// pass excluded. The action is a no-op because no test here runs a command.
LauncherCommand command(std::string id, std::string title, CommandCategory category = CommandCategory::applications,
                        LauncherCommandUsageTrackingPolicy policy = LauncherCommandUsageTrackingPolicy::eligible) {
    LauncherCommandPresentation presentation;
    presentation.title = std::move(title);
    return LauncherCommand(LauncherCommandIdentity(id, category, std::nullopt, std::nullopt, std::nullopt, policy),
                           std::move(presentation), LauncherCommandContent(), std::nullopt,
                           LauncherCommandSearchMetadata({}, 0), LauncherCommandExecution{CommandAction::Noop{}});
}

// The pointers refer into the given vector, so it must outlive them and must not be resized while
// they are in use; callers here pass a named local.
std::vector<const LauncherCommand*> pointers(const std::vector<LauncherCommand>& commands) {
    std::vector<const LauncherCommand*> result;
    for (const auto& item : commands) {
        result.push_back(&item);
    }
    return result;
}

class CommandUsageStoreTests : public ::testing::Test {
protected:
    // Asks for counts with a predicate that accepts a single key and reads an absent key as 0. A
    // command never recorded and one whose record was removed therefore look the same, so tests
    // that care about the record itself check the defaults or the size of the map.
    [[nodiscard]] std::int64_t countOf(const CommandUsageStore& store, const std::string& key) const {
        const auto counts = store.counts([&](std::string_view candidate) { return candidate == key; });
        const auto found = counts.find(key);
        return found == counts.end() ? 0 : found->second;
    }

    // Shared by the stores a test builds: time moved here dates the next recording, and a second
    // store finds what the first one wrote.
    FakeClock clock;
    InMemoryUserDefaultsStore defaults;
};

} // namespace

TEST_F(CommandUsageStoreTests, OnlyEligibleCommandsAreCounted) {
    CommandUsageStore store(defaults, clock);
    LauncherCommandCalendarMetadata pinned;
    // The event's suggestion is in the list below too, because an uncounted command must not gain
    // a count through the row that stands for it.
    pinned.startDate = clock.wallNow();
    const auto event =
        LauncherCommand(LauncherCommandIdentity("event:1", CommandCategory::calendarEvents),
                        LauncherCommandPresentation{}, LauncherCommandContent(), pinned,
                        LauncherCommandSearchMetadata({}, 0), LauncherCommandExecution{CommandAction::Noop{}});
    for (const auto& uncounted : {command("calculator:4", "4", CommandCategory::calculator),
                                  command("clipboard:1", "x", CommandCategory::clipboard),
                                  command("app:private", "Private", CommandCategory::applications,
                                          LauncherCommandUsageTrackingPolicy::excluded),
                                  event, event.suggestion(0)}) {
        store.record(uncounted);
        EXPECT_EQ(countOf(store, uncounted.identity().usageKey), 0) << uncounted.id();
    }
    // Ignored commands must not cause a write either: even an empty set of records under the key
    // would fail here.
    EXPECT_FALSE(defaults.contains(CommandUsageStore::storageKey));

    const auto mail = command("app:mail", "Mail");
    store.record(mail);
    store.record(mail);
    store.record(mail.suggestion(0)); // the suggestion counts for the command it stands for
    EXPECT_EQ(countOf(store, "app:mail"), 3);
    store.record(command("file:/a", "a", CommandCategory::fileSearch));
    EXPECT_EQ(countOf(store, "file:/a"), 1);

    store.removeRecord("app:mail");
    EXPECT_EQ(countOf(store, "app:mail"), 0);
    // Only file:/a is left, and a newly built store agrees, so the removal reached the defaults
    // and not just this store's memory.
    EXPECT_EQ(CommandUsageStore(defaults, clock).counts([](std::string_view) { return true; }).size(), 1U);
}

TEST_F(CommandUsageStoreTests, SuggestionsFavourMostRunsThenMostRecentThenTitle) {
    CommandUsageStore store(defaults, clock);
    const std::vector<LauncherCommand> commands = {command("app:b", "Banana"),
                                                   command("app:a", "apple"),
                                                   command("app:old", "Old"),
                                                   command("app:new", "New"),
                                                   command("sys:s", "Settings", CommandCategory::system),
                                                   command("file:/f", "f", CommandCategory::fileSearch),
                                                   command("app:x", "X"),
                                                   command("app:y", "Y"),
                                                   command("app:gone", "Gone")};
    const auto run = [&](const std::string& id, int times) {
        for (int time = 0; time < times; ++time) {
            // The id must belong to one of the commands above, as the iterator found is
            // dereferenced straight away.
            store.record(*std::find_if(commands.begin(), commands.end(),
                                       [&](const LauncherCommand& item) { return item.id() == id; }));
        }
    };
    run("app:old", 5);
    // A day between the two runs of five makes the date the only thing that separates app:new from
    // app:old. Everything recorded from here on shares one time.
    clock.advance(24h);
    run("app:new", 5);
    run("app:b", 3); // same count and date as app:a: the titles decide, regardless of case
    run("app:a", 3);
    run("sys:s", 2);
    run("file:/f", 9); // files are never offered
    run("app:x", 1);
    run("app:y", 1);
    run("app:gone", 9);

    std::vector<LauncherCommand> offered(commands.begin(), commands.end() - 1); // app:gone was uninstalled
    // The five places go to New and Old (5 runs each, New later), apple and Banana (3 each) and
    // Settings (2), so X and Y with one run each fall outside. The 9 runs of app:gone are still
    // recorded but win nothing, since it is not among the commands passed in. By plain byte order
    // Banana would come before apple, so that pair depends on ignoring case.
    const auto suggestions = store.suggestedCommands(pointers(offered), 5);
    EXPECT_EQ(ids(suggestions), (Ids{"suggestion:app:new", "suggestion:app:old", "suggestion:app:a", "suggestion:app:b",
                                     "suggestion:sys:s"}));
    for (std::size_t position = 0; position < suggestions.size(); ++position) {
        // Priorities follow the list from 0, so app:new gets 0 and sys:s gets 4.
        EXPECT_EQ(suggestions[position].search().priority(), static_cast<std::int64_t>(position));
    }
    EXPECT_TRUE(store.suggestedCommands(pointers(offered), 0).empty());
}

TEST_F(CommandUsageStoreTests, StoredValueKeepsItsKeysAndDatesAndReadsBack) {
    // A quarter of a second has an exact binary form, so the stored number can be compared without
    // a tolerance: 800000000.25 plus 10 seconds is 800000010.25.
    const auto reference = referenceDate + 800'000'000s + 250ms;
    clock.setWallTime(reference);
    // Recording goes through the platform factory, which shows that its usage client writes the
    // key and format that CommandUsageStore reads back below.
    auto usage = LauncherInteractionPlatformFactory::live(defaults, clock, LauncherTelemetryClient::inert()).usage;
    const auto maps = command("app:maps", "Maps");
    usage.record(maps);
    clock.setWallTime(reference + 10s);
    usage.record(maps);

    // The key is spelled out instead of taken from storageKey, so changing that constant fails
    // here rather than leaving saved counts unread.
    const auto stored = defaults.jsonDataValue("Kestrovane.commandUsage.v1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, nlohmann::json::parse(R"({"app:maps": {"count": 2, "lastUsed": 800000010.25}})"));

    const CommandUsageStore reloaded(defaults, clock);
    const std::vector<LauncherCommand> commands = {maps};
    EXPECT_EQ(ids(reloaded.suggestedCommands(pointers(commands), 1)), Ids{"suggestion:app:maps"});
    EXPECT_EQ(countOf(reloaded, "app:maps"), 2);
}

TEST_F(CommandUsageStoreTests, FilesWhoseNamesAreNotUTF8KeepTheirOwnCountsAcrossAReload) {
    const auto file = [](const std::string& name) {
        return LauncherFileSearchResultMapper::command({"/home/al/" + name, name, "~", "txt", FileSearchFileKind{}},
                                                       "caf", 0);
    };
    // In each name a lone byte, 0xE9 or 0xE8, is followed by a hyphen, which is not valid UTF-8.
    // The names differ in that byte alone, so keys that swapped invalid bytes for one common
    // substitute would merge the two files and count 3.
    const auto latin1 = file("caf\xe9-latin1.txt");
    const auto other = file("caf\xe8-latin1.txt");
    {
        // This store is gone before the next one is built, which leaves the defaults as the only
        // way for counts to carry over.
        CommandUsageStore store(defaults, clock);
        store.record(latin1);
        store.record(latin1);
        store.record(other);
    }
    const CommandUsageStore reloaded(defaults, clock);
    EXPECT_EQ(countOf(reloaded, latin1.identity().usageKey), 2);
    EXPECT_EQ(countOf(reloaded, other.identity().usageKey), 1);
}

TEST_F(CommandUsageStoreTests, HandWrittenValueLosesOnlyItsDamagedRecords) {
    // Only app:good has both a numeric count and a numeric date. The others lack the date, hold
    // text as the count or are no object, and each is dropped alone without costing app:good its 4
    // runs.
    defaults.setJsonData("Kestrovane.commandUsage.v1", nlohmann::json::parse(R"({
        "app:good": {"count": 4, "lastUsed": 700000000, "note": "extra members are ignored"},
        "app:no-date": {"count": 2},
        "app:bad-count": {"count": "many", "lastUsed": 1.5},
        "app:not-a-record": 7
    })"));
    const CommandUsageStore store(defaults, clock);
    EXPECT_EQ(store.counts([](std::string_view) { return true; }), (LauncherUsageCounts{{"app:good", 4}}));

    // These bytes do not parse as JSON at all, so they go in through setData. The store must start
    // empty, and its first recording replaces the broken value with an object of one entry.
    defaults.setData("Kestrovane.commandUsage.v1", {'{', 'o', 'o', 'p', 's'});
    CommandUsageStore fresh(defaults, clock);
    EXPECT_TRUE(fresh.counts([](std::string_view) { return true; }).empty());
    fresh.record(command("app:first", "First"));
    EXPECT_EQ(defaults.jsonDataValue("Kestrovane.commandUsage.v1")->size(), 1U);
}
