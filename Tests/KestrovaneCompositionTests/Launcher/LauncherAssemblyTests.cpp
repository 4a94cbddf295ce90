#include "KestrovaneComposition/Launcher/LauncherAssembly.hpp"

#include "FileSearchFeature/LauncherSystemCommandCatalog.hpp"
#include "FileSearchFeature/SystemCommandEnvironment.hpp"
#include "KestrovaneShared/InMemoryUserDefaultsStore.hpp"
#include "KestrovaneShared/ManualExecutor.hpp"
#include "LauncherFeature/Interaction/LauncherCommandInteractionCoordinator.hpp"
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "LauncherFeature/Interaction/LauncherStateProjection.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"
#include "MediaFeatureTests/MediaTestSupport.hpp"
#include "Platform/Launcher/LauncherPlatformEffectsFactory.hpp"
#include "Platform/LocalSources/LauncherLocalSourceClients.hpp"
#include "PlatformTests/Launcher/DesktopFakes.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/Settle.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using namespace kestrovane;
using namespace kestrovane::testing;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace Intent = LauncherKeyIntents;

namespace {

// The launcher as the application builds it, over a desktop of fixture files: one
// application entry, a folder of files to search, user defaults in memory, and a
// workspace that records what it is asked instead of starting programs.
struct AssemblyFixture {
    TemporaryDirectory root;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", (root.path() / "data").string()};
    ScopedEnvironment dataDirs{"XDG_DATA_DIRS", (root.path() / "no-system-data").string()};
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
    InMemoryUserDefaultsStore defaults;
    RecordingWorkspace workspace;
    RecordingPasteboard pasteboard;
    std::vector<std::string> calls;
    media_test::FakePlayer player;
    std::unique_ptr<LauncherAssembly> assembly;
    int dismissals = 0;

    const fs::path budgetEntry = root.path() / "data/applications/org.example.Budget.desktop";
    const fs::path budgetSheet = root.path() / "files/budget-2025.ods";

    AssemblyFixture() {
        writeFile(budgetEntry, "[Desktop Entry]\nType=Application\nName=Budget Planner\nExec=budget %F\n");
        writeFile(root.path() / "data/applications/org.example.Paint.desktop",
                  "[Desktop Entry]\nType=Application\nName=Paint\nExec=paint\n");
        writeFile(budgetSheet, "sheet");
        defaults.setString("fileSearch.searchScopes", (root.path() / "files").string());
        defaults.setString("fileSearch.ignorePatterns", "*.tmp"); // the fixture itself lies under /tmp

        assembly = std::make_unique<LauncherAssembly>(LauncherAssemblyDependencies{
            .main = main,
            .clock = clock,
            .pool = pool,
            .applications = LauncherLocalSourceClients::applications(pool, main),
            .systemCommands = LauncherLocalSourceClients::systemCommands(
                [] { return LauncherSystemCommandCatalog::commands(SystemCommandEnvironment{}); }),
            .fileSearch = LocalSourcesFactory::fileSearch(defaults, clock, (root.path() / "no.db").string()),
            .calculatorPreferences = CalculatorPreferencesClient::live(defaults),
            .interaction = LauncherInteractionPlatformFactory::live(defaults, clock, LauncherTelemetryClient::inert()),
            .workspace = workspace,
            .pasteboard = pasteboard,
            // Every child fails with the last word it was given.
            .processes = {[this](const ProcessLaunch& launch, const CancellationToken&) -> std::string {
                calls.push_back("process " + launch.executable);
                throw std::runtime_error(launch.arguments.empty() ? "failed" : launch.arguments.back());
            }},
            .platformActions = LauncherPlatformEffectsFactory::live(
                [this](const KestrovaneHUDPresentation& hud) { calls.push_back("hud " + hud.title); },
                [this] { calls.push_back("confetti"); }, workspace, pasteboard, main, pool),
            .applicationActions = {.showSettings = [this] { calls.push_back("settings"); },
                                   .quit = [this] { calls.push_back("quit"); }},
            .mediaPlayback = player.client(),
            .mediaPlayer = MediaPlayerClient::unavailable(),
        });
    }

    LauncherModel& model() { return assembly->model(); }

    // Runs everything that is due, the pool's jobs included.
    void settle() { kestrovane::testing::settle(main, pool); }

    // Types as the search field does and lets the debounces and the file search finish.
    void type(const std::string& query) {
        model().stateProjection().setQuery(query);
        main.advance(55ms);
        settle();
        main.advance(180ms);
        settle();
    }

    bool press(const LauncherKeyIntent& intent) {
        return model().handle(
            intent, [this] { ++dismissals; }, [this] { ++dismissals; });
    }

    std::vector<std::string> displayedIDs() {
        std::vector<std::string> ids;
        for (const auto& command : model().stateProjection().displayedCommands()) {
            ids.push_back(command.id());
        }
        return ids;
    }
};

} // namespace

TEST(LauncherAssemblyTests, ATypedQueryFindsTheFixtureApplicationAndReturnLaunchesAndRecordsIt) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    f.model().startMediaPlaybackPolling();
    f.model().handlePresentationRequest(LauncherPresentationRequest::Home{});

    f.type("budget");
    const auto applicationID = "app:" + f.budgetEntry.string();
    EXPECT_EQ(f.displayedIDs(), (std::vector<std::string>{applicationID, "file:" + f.budgetSheet.string()}));

    EXPECT_TRUE(f.press(Intent::Confirm{}));
    f.settle();
    EXPECT_EQ(f.dismissals, 1);
    EXPECT_EQ(f.workspace.calls, std::vector<std::string>{"launch " + f.budgetEntry.string()});

    // What was stored reads back through fresh stores over the same defaults.
    const auto stored = LauncherInteractionPlatformFactory::live(f.defaults, f.clock, LauncherTelemetryClient::inert());
    EXPECT_EQ(stored.recorder.history.entries(), std::vector<std::string>{"budget"});
    const auto counts = stored.usage.counts([](std::string_view) { return true; });
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.begin()->second, 1);

    // Shown again with the query still typed, the launcher is back at home.
    f.model().handlePanelHidden();
    f.model().stopMediaPlayback();
    f.model().handlePresentationRequest(LauncherPresentationRequest::Standard{});
    f.settle();
    EXPECT_EQ(f.model().stateProjection().commandFlowContext().query, "");
    f.model().stop();
}

TEST(LauncherAssemblyTests, TheSystemMenuEntryPointsAndScopesRunThroughTheWholeLauncher) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    EXPECT_EQ(f.model().entryPointCommands(), (std::vector<LauncherPresentationRequest::EntryPoint>{
                                                  {"system:store", "Store"},
                                                  {"system:my-schedule", "My Schedule"},
                                                  {"system:open-camera", "Open Camera"},
                                                  {"system:clipboard-history", "Clipboard History"},
                                              }));

    EXPECT_TRUE(f.press(Intent::OpenSettings{}));
    EXPECT_EQ(f.calls, std::vector<std::string>{"settings"});

    // The hot corner's command runs through the flow into the clipboard scope.
    f.model().handlePresentationRequest(LauncherPresentationRequest::OpenEntryPoint{"system:clipboard-history"});
    f.settle();
    EXPECT_FALSE(f.model().isRootCommandListActive());
    EXPECT_EQ(f.model().stateProjection().currentDestination(),
              LauncherDestination(CommandScopeDestination{"Clipboard History"}));

    EXPECT_TRUE(f.press(Intent::Cancel{})); // Escape steps out of the scope
    EXPECT_TRUE(f.model().isRootCommandListActive());
    EXPECT_EQ(f.dismissals, 0);
    EXPECT_TRUE(f.press(Intent::Cancel{})); // and then hides the launcher
    EXPECT_EQ(f.dismissals, 1);
}

TEST(LauncherAssemblyTests, CalculatorAnswersComeFirstOnTheClocksDateAndReturnCopiesTheAnswer) {
    ScopedEnvironment zone("TZ", "UTC");
    AssemblyFixture f;
    f.clock.setWallTime(WallTime(std::chrono::sys_days(std::chrono::December / 11 / 2026)) + 15h);
    f.model().start();
    f.settle();

    f.type("tomorrow");
    ASSERT_FALSE(f.model().stateProjection().displayedCommands().empty());
    EXPECT_EQ(f.model().stateProjection().displayedCommands().front().presentation().accessory.text, "12 Dec");

    f.type("12*3");
    ASSERT_FALSE(f.displayedIDs().empty());
    EXPECT_EQ(f.displayedIDs().front(), "calculator:12*3");
    EXPECT_TRUE(f.press(Intent::Confirm{}));
    f.settle();
    EXPECT_EQ(f.pasteboard.text, "36");
    EXPECT_EQ(f.dismissals, 1);
}

TEST(LauncherAssemblyTests, AFailedRunShowsTheCommandFailedDocument) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    f.type("lock screen");
    ASSERT_FALSE(f.displayedIDs().empty());
    EXPECT_EQ(f.displayedIDs().front(), "system:lock-screen");

    EXPECT_TRUE(f.press(Intent::Confirm{}));
    f.settle();
    const auto destination = f.model().stateProjection().currentDestination();
    ASSERT_TRUE(destination && destination->is<DetailDestination>());
    const auto& document = destination->as<DetailDestination>()->document;
    EXPECT_EQ(document.title, "Command Failed");
    EXPECT_EQ(document.subtitle, "Lock Screen");
    EXPECT_EQ(document.contentText, "Lock Screen is not available on this desktop: no screen locker is running.");
}

TEST(LauncherAssemblyTests, ACommandThisDesktopCannotRunSaysWhyAtOnceAndALaterSuccessReplacesIt) {
    struct Case {
        const char* query;
        const char* id;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"volume up", "system:volume-up",
         "Volume Up needs the program \"pactl\"; install the pulseaudio-utils package and try again."},
        {"lock screen", "system:lock-screen",
         "Lock Screen is not available on this desktop: no screen locker is running."},
    };
    for (const auto& item : cases) {
        AssemblyFixture f;
        f.model().start();
        f.settle();
        f.type(item.query);
        ASSERT_FALSE(f.displayedIDs().empty()) << item.id;
        EXPECT_EQ(f.displayedIDs().front(), item.id);

        EXPECT_TRUE(f.press(Intent::Confirm{}));
        f.settle();
        EXPECT_EQ(f.dismissals, 0) << item.id;   // the launcher stays to show why
        EXPECT_TRUE(f.calls.empty()) << item.id; // no program ran to fail
        EXPECT_EQ(f.assembly->viewSessions().status.message(), item.reason);
        const auto destination = f.model().stateProjection().currentDestination();
        ASSERT_TRUE(destination && destination->is<DetailDestination>()) << item.id;
        EXPECT_EQ(destination->as<DetailDestination>()->document.contentText, item.reason);

        EXPECT_TRUE(f.press(Intent::Cancel{})); // closes the document
        f.type("budget");
        EXPECT_TRUE(f.press(Intent::Confirm{}));
        f.settle();
        EXPECT_EQ(f.assembly->viewSessions().status.message(), "Done: Budget Planner") << item.id;
    }
}

TEST(LauncherAssemblyTests, TheViewsSearchFieldFiltersTheOpenActionsAndGivesTheQueryBackWhenTheyClose) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    const auto source = LauncherViewSource::live(f.model(), f.assembly->viewSessions());
    f.type("budget");
    ASSERT_TRUE(f.press(Intent::OpenActions{}));
    EXPECT_EQ(source.query(), ""); // a fresh palette has no filter

    source.setQuery("zzz");
    EXPECT_TRUE(source.menus().paletteActions.empty());
    EXPECT_EQ(f.model().stateProjection().commandFlowContext().query, "budget");

    EXPECT_TRUE(f.press(Intent::Cancel{}));
    EXPECT_EQ(source.query(), "budget");
    f.model().stop();
}

TEST(LauncherAssemblyTests, APlayingTrackLeadsTheEmptyLauncherAndItsPaletteDrivesThePlayer) {
    AssemblyFixture f;
    f.player.reading = media_test::track("Intro", true, 12, 200, f.clock.wallNow());
    f.model().start();
    f.settle();
    f.model().startMediaPlaybackPolling();
    f.model().handlePresentationRequest(LauncherPresentationRequest::Home{});
    f.settle();

    EXPECT_TRUE(f.model().stateProjection().isMediaSuggestionAvailable());
    EXPECT_TRUE(f.assembly->viewSessions().selection.isMediaPlaybackSelected());

    EXPECT_TRUE(f.press(Intent::OpenActions{}));
    auto& menus = f.assembly->viewSessions().menus;
    ASSERT_TRUE(menus.isActionsOpen());
    std::vector<std::string> titles;
    for (const auto& action : menus.actions()) {
        titles.push_back(action.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Open Spotify", "Pause", "Previous Track", "Next Track",
                                                "Rewind 10 Seconds", "Forward 10 Seconds"}));

    f.model().commandInteraction().executeAction(menus.actions()[1], [&f] { ++f.dismissals; });
    f.main.advance(1s);
    EXPECT_EQ(f.player.sent, std::vector<std::string>{"playPause Spotify"});
    EXPECT_EQ(f.assembly->viewSessions().status.message(), "Paused Intro");
    EXPECT_FALSE(menus.isActionsOpen());
    EXPECT_EQ(f.dismissals, 0);

    // Hidden, the launcher stops reading the player.
    f.model().stopMediaPlayback();
    const auto readings = f.player.readingCount;
    f.main.advance(10s);
    EXPECT_EQ(f.player.readingCount, readings);
    f.model().stop();
}
