/*
 * Checks how a message or a launch travels inside an ordinary list of commands. carrier() turns
 * either one into a command that can sit among the rows, and takeFrom later removes the carriers
 * of its own type from the vector it is given. It answers the last one it found, or nothing, and
 * leaves the remaining rows in order. Messages and launches are taken out independently of each
 * other.
 */
#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneCommandKit/CommandScopeLaunch.hpp"
#include "KestrovaneCommandKit/CommandScopeMessage.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherCommandLists.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;
using Phase = CommandExecutionFeedback::Phase;

namespace {

// The id also serves as the title, so it is not moved; the action is used once and can be.
LauncherCommand row(std::string id, CommandAction action = CommandAction::OpenSettings{}) {
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::extensions), {.title = id}, {}, std::nullopt,
                           LauncherCommandSearchMetadata({}, 0), LauncherCommandExecution{.action = std::move(action)});
}

} // namespace

TEST(CommandScopeMessage, TakingOutLeavesTheRowsInOrderAndAnswersTheLastMessage) {
    const CommandScopeMessage loading{"Loading feed", Phase::success};
    const CommandScopeMessage failed{"Could not load the feed", Phase::failure};
    struct Case {
        const char* name;
        std::vector<LauncherCommand> commands;
        std::optional<CommandScopeMessage> message;
        std::vector<std::string> rows;
    };
    // Every message carrier is removed, though just the last is answered: loading disappears
    // without a trace when failed comes after it. A matching id does not make a carrier, so the
    // plain row "scope-message:failure" stays in the list and yields no message.
    const Case cases[] = {
        {"rows only", {row("a"), row("b")}, std::nullopt, {"a", "b"}},
        {"a message without rows", {failed.carrier()}, failed, {}},
        {"the last of two messages", {row("a"), loading.carrier(), row("b"), failed.carrier()}, failed, {"a", "b"}},
        {"a row that only looks like a carrier",
         {row("scope-message:failure"), row("a")},
         std::nullopt,
         {"scope-message:failure", "a"}},
    };
    // Copies the case because takeFrom edits the commands in place and the table is const. The
    // rows are compared second, since they are what takeFrom leaves behind.
    for (auto item : cases) {
        EXPECT_EQ(CommandScopeMessage::takeFrom(item.commands), item.message) << item.name;
        EXPECT_EQ(commandIDs(item.commands), item.rows) << item.name;
    }
}

TEST(CommandScopeMessage, ACarrierLeftInAListReportsItsMessageWhenRun) {
    const auto carrier = CommandScopeMessage{"Could not load the feed", Phase::failure}.carrier();
    EXPECT_EQ(carrier.presentation().title, "Could not load the feed");
    // The text is also in the action, so a carrier that was not taken out still reports its
    // message when run as a command.
    EXPECT_EQ(carrier.execution().action, CommandAction(CommandAction::Noop{"Could not load the feed"}));
}

TEST(CommandScopeLaunch, TakingOutLeavesTheRowsAndAnswersTheLastLaunchAsItWas) {
    const CommandScopeLaunch habits{
        row("import:habits", StoreExtensionCommandRequest{.importID = "a", .commandID = "habits"})};
    const CommandScopeLaunch log{row("import:log", StoreExtensionCommandRequest{.importID = "a", .commandID = "log"})};
    const CommandScopeMessage said{"Counted", Phase::success};
    struct Case {
        const char* name;
        std::vector<LauncherCommand> commands;
        std::optional<CommandScopeLaunch> launch;
        std::vector<std::string> rows;
    };
    // To the launch side a message carrier is just another row, so it stays behind under
    // "scope-message:success", an id ending in the name of its phase. With two launches the later
    // one, habits, is answered and log is dropped.
    const Case cases[] = {
        {"rows only", {row("a"), row("b")}, std::nullopt, {"a", "b"}},
        {"a launch among rows and a message",
         {row("a"), habits.carrier(), said.carrier()},
         habits,
         {"a", "scope-message:success"}},
        {"the last of two launches", {log.carrier(), row("a"), habits.carrier()}, habits, {"a"}},
        {"a row that only looks like a carrier",
         {row("scope-launch:import:habits"), row("a")},
         std::nullopt,
         {"scope-launch:import:habits", "a"}},
    };
    for (auto item : cases) {
        // The launch must compare equal to the one put in, so its command has to come back with
        // its own id and action and not those of the carrier.
        EXPECT_EQ(CommandScopeLaunch::takeFrom(item.commands), item.launch) << item.name;
        EXPECT_EQ(commandIDs(item.commands), item.rows) << item.name;
    }
}
