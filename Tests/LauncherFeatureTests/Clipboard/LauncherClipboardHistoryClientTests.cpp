/*
 * Runs the launcher's clipboard history client against a history graph built over fakes, so a
 * copied text travels from the pasteboard through a monitoring poll into the history and comes
 * back as launcher commands. The fixture loads the history and starts monitoring before a test
 * body runs. Preferences are saved through the same client the graph was given, so a change
 * reaches the running service without rebuilding it. Clock, executor and worker pool are driven by
 * hand, which makes the moment of a poll or a read explicit.
 */
#include "ClipboardFeature/ClipboardCaptureMonitor.hpp"
#include "ClipboardFeatureTests/OfflineClipboardHistoryGraph.hpp"
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "LauncherFeature/Search/LauncherSourceClients.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Settle.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono_literals;
namespace support = kestrovane::test;

namespace {

const ClipboardSourceApplication editor{"org.gnome.TextEditor.desktop", "Text Editor",
                                        "/usr/share/applications/org.gnome.TextEditor.desktop"};

// The history graph over fakes, as the launcher reaches it through its client.
class LauncherClipboardHistoryClientTests : public ::testing::Test {
protected:
    void SetUp() override {
        graph.service().loadHistoryIfNeeded();
        graph.service().startMonitoring();
        // Lets the work queued by the load and the monitor start finish, so a test begins with the
        // history already loaded.
        settle();
    }

    void settle() { support::settle(main, pool); }

    void copy(std::string text) {
        pasteboard.copyText(std::move(text), editor);
        // A copy is noticed by polling, so time has to move one full interval before the text can
        // be captured; settling then runs the work that the poll queued.
        main.advance(ClipboardCaptureMonitor::monitoringInterval);
        settle();
    }

    std::vector<std::string> titles() {
        std::vector<std::string> result;
        for (const auto& command : client.commands("", 80)) {
            result.push_back(command.presentation().title);
        }
        return result;
    }

    // Neither polls nor settles after saving, so a test can tell a change that acts at the next
    // poll from one that acts at the next read.
    void updatePreferences(const std::function<void(ClipboardHistoryPreferences&)>& change) {
        auto current = preferences.load();
        change(current);
        preferences.save(current);
    }

    // Members are built in this order and destroyed in reverse. The graph takes the preferences,
    // pasteboard, executor, clock and pool, so they stay above it, and the client, built over the
    // graph's service, stays below it.
    support::TemporaryDirectory folder;
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
    InMemoryUserDefaultsStore defaults;
    ClipboardHistoryPreferencesClient preferences = ClipboardHistoryPreferencesClient::live(defaults);
    support::FakePasteboard pasteboard;
    ClipboardHistoryGraph graph{
        support::offlineGraphDependencies(preferences, {folder.path() / "Kestrovane"}, pasteboard, main, clock, pool)};
    LauncherClipboardHistoryClient client = LauncherClipboardHistoryClient::over(graph.service(), clock);
};

} // namespace

TEST_F(LauncherClipboardHistoryClientTests, CommandsListTheHistoryNewestFirstWithTheirPositions) {
    copy("first");
    copy("second");
    const auto commands = client.commands("", 80);
    ASSERT_EQ(commands.size(), 2U);
    EXPECT_EQ(commands[0].presentation().title, "second");
    EXPECT_EQ(commands[0].identity().sectionTitle, "Recent");
    EXPECT_EQ(commands[1].search().priority(), 1);
    // A negative limit yields an empty list rather than meaning "no limit".
    EXPECT_TRUE(client.commands("", -1).empty());

    // Command ids carry a "clipboard:" prefix that remove() does not expect, so it is cut off to
    // leave the bare history id.
    client.remove(commands[0].id().substr(std::string("clipboard:").size()));
    EXPECT_EQ(titles(), std::vector<std::string>{"first"});
    client.clear();
    EXPECT_TRUE(titles().empty());
}

TEST_F(LauncherClipboardHistoryClientTests, AnIgnoredApplicationAppliesFromTheNextPoll) {
    copy("kept");
    updatePreferences([](auto& current) {
        current.ignoredApplications.push_back(
            {.name = "Text Editor", .applicationIdentifier = "org.gnome.TextEditor.desktop", .path = std::nullopt});
    });
    // Comes from the same editor as "kept", yet is not recorded; the entry captured before the
    // rule stays listed.
    copy("secret");
    EXPECT_EQ(titles(), std::vector<std::string>{"kept"});
}

TEST_F(LauncherClipboardHistoryClientTests, ARetentionChangePrunesAtTheNextRead) {
    // Keeping entries forever first makes sure "old" survives the three-day gap, so that its later
    // disappearance can only come from the switch to one day.
    updatePreferences([](auto& current) { current.retention = ClipboardHistoryRetention::forever; });
    copy("old");
    clock.advance(std::chrono::hours(24 * 3));
    copy("new");
    EXPECT_EQ(titles(), (std::vector<std::string>{"new", "old"}));

    updatePreferences([](auto& current) { current.retention = ClipboardHistoryRetention::day; });
    // No poll happens after the change: reading the titles is enough to drop "old", now three days
    // old, while "new" is within the day.
    EXPECT_EQ(titles(), std::vector<std::string>{"new"});
}

TEST_F(LauncherClipboardHistoryClientTests, SubscribingAfterTheLoadHearsAtOnce) {
    int historyChanges = 0;
    client.observeChanges([] {}, [&historyChanges] { ++historyChanges; });
    // SetUp has already loaded the history, so the second callback runs during the subscription
    // itself instead of waiting for a change.
    EXPECT_EQ(historyChanges, 1);
    copy("news");
    // A lower bound, because one copy may notify more than once.
    EXPECT_GE(historyChanges, 2);
}

// A copied sentence that begins with a colour is listed by its text; only a copy
// that is wholly a colour is listed as one.
TEST_F(LauncherClipboardHistoryClientTests, OnlyACopyThatIsWhollyAColourIsListedAsOne) {
    // Surrounding blanks do not stop a text from being a colour. The hex titles follow from the
    // values: 123, 234, 45 give 7B, EA, 2D, and alpha 0.456789 * 255 is about 116, or 74; hsl(10,
    // 50%, 40%) is 153, 68, 51, or 99, 44, 33.
    const struct Case {
        std::string copied;
        std::string title;
        bool isColor;
    } cases[] = {
        {"rgba(123, 234, 45, 0.456789) is the long colour string we used",
         "rgba(123, 234, 45, 0.456789) is the long "
         "colour string we used",
         false},
        {"hsl(10, 50%, 40%) was the old brand colour", "hsl(10, 50%, 40%) was the old brand colour", false},
        {" rgba(123, 234, 45, 0.456789)\t", "#7BEA2D74", true},
        {"hsl(10, 50%, 40%)", "#994433", true},
    };
    for (const auto& c : cases) {
        copy(c.copied);
        // The cases share one growing history, so a limit of 1 picks out the copy just made.
        const auto commands = client.commands("", 1);
        ASSERT_EQ(commands.size(), 1U) << c.copied;
        EXPECT_EQ(commands[0].presentation().title, c.title) << c.copied;
        EXPECT_EQ(commands[0].content().colorInterpretation() != nullptr, c.isColor) << c.copied;
    }
}
