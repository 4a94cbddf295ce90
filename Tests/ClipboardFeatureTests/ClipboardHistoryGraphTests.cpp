/*
 * Runs the whole clipboard history over a fake clipboard and checks that a copy from an ignored
 * program reaches neither the history file nor the list in memory. Each case saves an ignore list,
 * copies one text, moves time past the poll and the write window, then reads the file back. The
 * graph and its history live on from case to case, so the copied text carries the case's name to
 * tell it from earlier copies.
 */
#include "ClipboardFeature/ClipboardCaptureMonitor.hpp"
#include "ClipboardFeatureTests/OfflineClipboardHistoryGraph.hpp"
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "Support/Clipboard/ClipboardHistoryStorage.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrovane;

namespace {

// Mousepad's window, credited to the entry of its settings dialog, which runs the same program.
const ClipboardSourceApplication mousepadSettings{
    .bundleIdentifier = "org.xfce.mousepad-settings.desktop",
    .localizedName = "Text Editor Settings",
    .bundlePath = "/usr/share/applications/org.xfce.mousepad-settings.desktop",
    .otherEntriesOfProgram = {{"org.xfce.mousepad.desktop", "Mousepad",
                               "/usr/share/applications/org.xfce.mousepad.desktop"}},
};

// The live graph over a fake clipboard, writing its history file to a temporary folder.
class ClipboardHistoryGraphTests : public ::testing::Test, protected test::ClipboardHistoryStorage {
protected:
    void SetUp() override {
        // Nothing is written before the initial load has finished, so the load is asked for first
        // and settled below; without it copyAndStore would find no file.
        graph.service().loadHistoryIfNeeded();
        graph.service().startMonitoring();
        settle();
    }

    // Copies, lets the monitor poll and the write window pass; the texts the file then holds.
    std::vector<std::string> copyAndStore(const std::string& text, const ClipboardSourceApplication& application) {
        pasteboard.copyText(text, application);
        main.advance(ClipboardCaptureMonitor::monitoringInterval);
        // Settling here lets the capture reach the repository and open its write window, which the
        // next advance then runs out.
        settle();
        main.advance(ClipboardHistoryRepository::writeWindow);
        settle();
        std::vector<std::string> texts;
        for (const auto& entry : storedEntries().value_or(std::vector<ClipboardHistoryEntry>{})) {
            texts.push_back(entry.text);
        }
        return texts;
    }

    void ignore(std::vector<ClipboardIgnoredApplication> applications) {
        // Loads first so that the other preferences keep their values; the new list replaces the
        // previous case's.
        auto current = preferences.load();
        current.ignoredApplications = std::move(applications);
        preferences.save(current);
    }

    InMemoryUserDefaultsStore defaults;
    ClipboardHistoryPreferencesClient preferences = ClipboardHistoryPreferencesClient::live(defaults);
    test::FakePasteboard pasteboard;
    // Built from the members above and the storage base, so it must stay declared after them; it
    // is also destroyed before them.
    ClipboardHistoryGraph graph{test::offlineGraphDependencies(preferences, locations, pasteboard, main, clock, pool)};
};

} // namespace

TEST_F(ClipboardHistoryGraphTests, ACopyFromAnyEntryOfAnIgnoredProgramNeverReachesTheHistoryFile) {
    // The copy is credited to the settings entry, so ignoring org.xfce.mousepad.desktop, by
    // identifier or by path, can match only through otherEntriesOfProgram.
    const struct Case {
        const char* name;
        std::vector<ClipboardIgnoredApplication> ignored;
        bool isKept;
    } cases[] = {
        {"nothing ignored", {}, true},
        {"the program's main entry ignored",
         {{.name = "Mousepad", .applicationIdentifier = "org.xfce.mousepad.desktop", .path = std::nullopt}},
         false},
        {"the credited entry ignored",
         {{.name = "Text Editor Settings",
           .applicationIdentifier = "org.xfce.mousepad-settings.desktop",
           .path = std::nullopt}},
         false},
        {"the main entry ignored by its path",
         {{.name = "Editor",
           .applicationIdentifier = std::nullopt,
           .path = "/usr/share/applications/org.xfce.mousepad.desktop"}},
         false},
        {"another program ignored",
         {{.name = "XTerm", .applicationIdentifier = "debian-xterm.desktop", .path = std::nullopt}},
         true},
    };
    for (const auto& c : cases) {
        ignore(c.ignored);
        const std::string copied = std::string("PRIVATE bank pin 9911, ") + c.name;
        const auto stored = copyAndStore(copied, mousepadSettings);
        // A count of exactly 1 also shows that a kept copy was not stored twice.
        EXPECT_EQ(std::ranges::count(stored, copied), c.isKept ? 1 : 0) << c.name;
        EXPECT_EQ(std::ranges::count_if(graph.service().entries(),
                                        [&copied](const ClipboardHistoryEntry& entry) { return entry.text == copied; }),
                  c.isKept ? 1 : 0)
            << c.name;
    }
}
