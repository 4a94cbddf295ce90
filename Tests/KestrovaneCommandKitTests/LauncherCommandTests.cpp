/*
 * Checks how a command is put together, copied and compared. The constructor takes identity,
 * presentation, content, calendar, search metadata and execution, and rebuilds the search index
 * from the presentation; suggestion() and withPrimaryAction() return changed copies. Equality and
 * hashing are then tested by changing one part at a time and by putting commands in a hashed set.
 */
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <unordered_set>

using namespace kestrovane;

namespace {

// Search metadata is given without a title or subtitle, since the command's constructor indexes
// its own. Calls with the same arguments build equal commands, which the equality tests rely on.
LauncherCommand makeCommand(std::vector<std::string> keywords = {"Internet", "WWW"}, bool dismisses = true) {
    return LauncherCommand(
        LauncherCommandIdentity("app:chrome", CommandCategory::applications),
        LauncherCommandPresentation{.title = "Google Chrome",
                                    .subtitle = "Web Browser",
                                    .icon = {.systemImage = "globe"},
                                    .accessory = {.text = "Application"}},
        LauncherCommandContent(), std::nullopt, LauncherCommandSearchMetadata(std::move(keywords), 4),
        LauncherCommandExecution{CommandAction::LaunchApplication{"/usr/share/applications/chrome"}, dismisses});
}

std::size_t hashOf(const LauncherCommand& command) {
    return std::hash<LauncherCommand>{}(command);
}

} // namespace

TEST(LauncherCommandTests, BuilderIndexesItsOwnTitleSubtitleAndKeywords) {
    // Of this metadata, the keywords and the priority 7 survive, while the indexed title and
    // subtitle are replaced by the command's.
    const auto stale = LauncherCommandSearchMetadata({"Internet"}, 7, "Other Title", "Other Subtitle");
    const LauncherCommand command(LauncherCommandIdentity("a", CommandCategory::system),
                                  {.title = "Google Chrome", .subtitle = "Web Browser"}, {}, std::nullopt, stale,
                                  {CommandAction::OpenSettings{}});

    EXPECT_EQ(command.search(), LauncherCommandSearchMetadata({"Internet"}, 7, "Google Chrome", "Web Browser"));
    // A leftover of the old title would be found here; "chrome" scores 720 as the start of the
    // second title word.
    EXPECT_EQ(command.search().score("other"), std::nullopt);
    EXPECT_EQ(command.search().score("chrome"), 720);
}

TEST(LauncherCommandTests, IdentityCountsUsageUnderItsIdUnlessGivenAKey) {
    EXPECT_EQ(LauncherCommandIdentity("app:mail", CommandCategory::applications).usageKey, "app:mail");
    EXPECT_EQ(
        LauncherCommandIdentity("app:mail", CommandCategory::applications, std::nullopt, std::nullopt, "mail").usageKey,
        "mail");
}

TEST(LauncherCommandTests, SuggestionCopyKeepsUsageKeyAndPrefixesEveryTime) {
    const auto original = makeCommand();
    const auto suggestion = original.suggestion(2);

    EXPECT_EQ(suggestion.id(), "suggestion:app:chrome");
    EXPECT_EQ(suggestion.identity().category, CommandCategory::suggestions);
    // The usage key stays that of the original although the id changes, so uses of the suggestion
    // and of the command count under one key.
    EXPECT_EQ(suggestion.identity().usageKey, "app:chrome");
    EXPECT_EQ(suggestion.identity().usageTrackingPolicy, original.identity().usageTrackingPolicy);
    EXPECT_EQ(suggestion.search().keywords(), original.search().keywords());
    // The argument replaces the original priority of 4; the index stays equal because title,
    // subtitle and keywords do.
    EXPECT_EQ(suggestion.search().priority(), 2);
    EXPECT_EQ(suggestion.search().index(), original.search().index());
    EXPECT_EQ(suggestion.presentation(), original.presentation());
    EXPECT_EQ(suggestion.execution(), original.execution());
    // The prefix is added even where the id already has it, so a suggestion made from a suggestion
    // carries it twice.
    EXPECT_EQ(suggestion.suggestion(0).id(), "suggestion:suggestion:app:chrome");
}

TEST(LauncherCommandTests, WithPrimaryActionReplacesOnlyThePrimaryAction) {
    const auto original = makeCommand();
    const LauncherCommandPrimaryAction open{"store:open", "Open Command", "arrow.right", std::nullopt};

    const auto labelled = original.withPrimaryAction(open);
    EXPECT_EQ(labelled.primaryAction(), open);
    EXPECT_NE(labelled, original);

    // The original has no primary action, so clearing the new one must lead back to an equal
    // command with an equal hash.
    const auto cleared = labelled.withPrimaryAction(std::nullopt);
    EXPECT_EQ(cleared, original);
    EXPECT_EQ(hashOf(cleared), hashOf(original));
}

TEST(LauncherCommandTests, EveryFieldTakesPartInEquality) {
    const auto base = makeCommand();
    EXPECT_EQ(base, makeCommand());
    EXPECT_EQ(hashOf(base), hashOf(makeCommand()));

    EXPECT_NE(base, makeCommand({"Internet", "WWW"}, false)); // only the dismiss flag
    EXPECT_NE(base, makeCommand({"WWW", "Internet"}));        // only the keyword order
    // The hash must depend on keyword order too, although std::hash alone would allow a collision.
    EXPECT_NE(hashOf(base), hashOf(makeCommand({"WWW", "Internet"})));

    auto accessory = base.presentation();
    accessory.accessory.text = "App";
    // The command is rebuilt through the constructor from the base's parts, with the presentation
    // swapped for the edited copy.
    const LauncherCommand otherAccessory(base.identity(), accessory, base.content(), base.calendar(), base.search(),
                                         base.execution());
    EXPECT_NE(base, otherAccessory);

    // Presentations differing only in an accessory item's date.
    using namespace std::chrono;
    const LauncherCommandAccessoryItem nine{.date = sys_days{2025y / 3 / 14} + 9h};
    const LauncherCommandAccessoryItem ten{.date = sys_days{2025y / 3 / 14} + 10h};
    const LauncherCommandPresentation atNine{.title = "Standup", .accessory = {.items = {nine}}};
    const LauncherCommandPresentation atTen{.title = "Standup", .accessory = {.items = {ten}}};
    EXPECT_NE(atNine, atTen);
    EXPECT_NE(std::hash<LauncherCommandPresentation>{}(atNine), std::hash<LauncherCommandPresentation>{}(atTen));

    // Absent calendar metadata differs from metadata whose fields are all absent.
    const LauncherCommand emptyCalendar(base.identity(), base.presentation(), base.content(),
                                        LauncherCommandCalendarMetadata{}, base.search(), base.execution());
    EXPECT_NE(base, emptyCalendar);
    EXPECT_NE(hashOf(base), hashOf(emptyCalendar));
}

TEST(LauncherCommandTests, EqualCommandsCollapseInHashedSets) {
    using namespace std::chrono;
    const LauncherCommandCalendarMetadata meeting{.startDate = sys_days{2025y / 3 / 14} + 9h,
                                                  .endDate = sys_days{2025y / 3 / 14} + 10h,
                                                  .meetingURL = "https://meet.example.com/abc",
                                                  .attendeeEmails = {"ana@example.com"}};
    const auto base = makeCommand();
    const LauncherCommand event(base.identity(), base.presentation(), base.content(), meeting, base.search(),
                                base.execution());
    auto later = meeting;
    later.endDate = *later.endDate + 1min;
    const LauncherCommand moved(base.identity(), base.presentation(), base.content(), later, base.search(),
                                base.execution());

    // Of the five entries, makeCommand() equals base and event is listed twice, so three remain:
    // base, event and moved, which ends one minute later.
    const std::unordered_set<LauncherCommand> commands = {base, event, moved, makeCommand(), event};
    EXPECT_EQ(commands.size(), 3u);
}
