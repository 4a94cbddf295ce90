/*
 * Checks the clipboard scope: opening it lists the history with a count, removals and outside
 * changes reload it, and teardown cuts it off. The workflow reads entries from a fake history into
 * a shared session, while a recorder keeps the events in order. The fake's entries have to be set
 * before the call that reloads them.
 */
#include "ScopeEnvironmentFixture.hpp"

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;

namespace {

struct ClipboardScopeFixture : ScopeEnvironmentFixture {
    LauncherClipboardScopeWorkflow& clipboard = *env.clipboard;

    static LauncherCommand entry(const std::string& id) {
        return makeNavigationCommand("clipboard:" + id, CommandAction::CopyToClipboard{id}, CommandCategory::clipboard);
    }
    // Clears the recorder after opening, so a test sees just the events that follow.
    void openClipboard(std::vector<LauncherCommand> entries) {
        fake.clipboard = std::move(entries);
        clipboard.open(clipboardContext);
        recorder.clear();
    }
};

} // namespace

TEST_F(ClipboardScopeFixture, OpeningShowsTheHistoryAtOnceWithItsCount) {
    clipboard.open(clipboardContext);
    EXPECT_EQ(recorder.lines(),
              (std::vector<std::string>{"opened", "completed(clipboard, Clipboard history is empty)"}));
    EXPECT_EQ(session.title(), "Clipboard History");
    EXPECT_EQ(session.commands(), std::vector<LauncherCommand>{});
    EXPECT_TRUE(session.isClipboardActive());
    EXPECT_EQ(fake.clipboardQueries, (std::vector<std::pair<std::string, int>>{{"", 80}}));

    recorder.clear();
    fake.clipboard = {entry("1"), entry("2"), entry("3")};
    clipboard.open(clipboardContext);
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{"opened", "completed(clipboard, 3 clipboard entries)"}));
}

TEST_F(ClipboardScopeFixture, RemovingNeedsAClipboardEntryOfTheOpenScope) {
    openClipboard({entry("1"), entry("2")});
    // The first command has the "clipboard:" prefix but is given no clipboard category, the second
    // has the category but the prefix "note:". Both are refused before the history is touched.
    EXPECT_FALSE(clipboard.removeItem(makeNavigationCommand("clipboard:9", CommandAction::Noop{""}), ""));
    EXPECT_FALSE(
        clipboard.removeItem(makeNavigationCommand("note:9", CommandAction::Noop{""}, CommandCategory::clipboard), ""));
    EXPECT_TRUE(fake.clipboardOperations.empty());

    // Set to what remains after the removal, because the reload that follows reads this list and
    // shows entry 2 alone.
    fake.clipboard = {entry("2")};
    EXPECT_TRUE(clipboard.removeItem(entry("1"), "q"));
    EXPECT_EQ(fake.clipboardOperations, std::vector<std::string>{"remove:1"});
    EXPECT_EQ(session.query(), "q");
    EXPECT_EQ(session.commands(), std::vector<LauncherCommand>{entry("2")});
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"commandsChanged(first)"});
}

TEST_F(ClipboardScopeFixture, OperationsOnAnotherScopeStillReachTheHistoryButChangeNothing) {
    openExtensionScope();
    EXPECT_FALSE(clipboard.clear(""));
    EXPECT_FALSE(clipboard.enforceRetention(""));
    EXPECT_FALSE(clipboard.removeItem("7", ""));
    EXPECT_FALSE(clipboard.removeItem(entry("8"), ""));
    EXPECT_FALSE(clipboard.refreshCommands("", true));
    // Three of the five calls reach the history although each returned false, which here means
    // that the open scope was left alone. Removing by id, as with 7, goes through, while removing
    // by command, as with entry 8, does not.
    EXPECT_EQ(fake.clipboardOperations, (std::vector<std::string>{"clear", "retention", "remove:7"}));
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(session.commands(), makeCommands("e", 2));
}

TEST_F(ClipboardScopeFixture, HistoryChangesReloadOnlyTheOpenClipboardScope) {
    env.lifecycle->observeClipboardChanges();
    openClipboard({entry("1")});
    session.updateQuery("abc");
    fake.clipboard = {entry("1"), entry("2")};
    fake.historyChanged();
    EXPECT_EQ(session.commands()->size(), 2u);
    EXPECT_EQ(fake.clipboardQueries.back(), std::make_pair(std::string("abc"), 80));
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"commandsChanged"});

    // With the store open in place of the clipboard, the next history change has no list to
    // reload.
    session.open("Store", makeCommands("s", 1), std::nullopt, CommandAction::OpenStore{}, std::nullopt, {});
    recorder.clear();
    fake.historyChanged();
    EXPECT_TRUE(recorder.events.empty());

    // Resolved preview icons redraw whatever is open, but leave another scope's list alone.
    fake.previewsChanged();
    // Falls into the wait begun by the change before it, so one event comes out after 50 ms.
    fake.previewsChanged();
    main.advance(50ms);
    EXPECT_EQ(recorder.lines(), std::vector<std::string>{"commandsChanged"});
    EXPECT_EQ(session.commands(), makeCommands("s", 1));
}

TEST_F(ClipboardScopeFixture, TearDownDisconnectsTheHistory) {
    env.lifecycle->observeClipboardChanges();
    openClipboard({entry("1")});
    // Leaves a preview refresh waiting, so that teardown has something pending to drop besides the
    // history's signals.
    fake.previewsChanged();
    env.lifecycle->tearDown();
    main.advance(100ms);
    fake.historyChanged();
    fake.previewsChanged();
    main.advance(100ms);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(session.isClipboardActive());
}
