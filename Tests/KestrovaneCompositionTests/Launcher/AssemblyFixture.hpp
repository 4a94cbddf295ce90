#pragma once

#include "ApplicationsFeature/LauncherSystemCommandCatalog.hpp"
#include "ApplicationsFeature/SystemCommandEnvironment.hpp"
#include "KestrovaneComposition/Launcher/LauncherAssembly.hpp"
#include "KestrovaneComposition/Launcher/LauncherStoreAdapters.hpp"
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"
#include "LauncherFeature/Interaction/LauncherModel.hpp"
#include "LauncherFeature/Search/LauncherTelemetryClient.hpp"
#include "MediaFeatureTests/MediaTestSupport.hpp"
#include "Platform/Launcher/LauncherPlatformEffectsFactory.hpp"
#include "Platform/LocalSources/LauncherLocalSourceClients.hpp"
#include "Platform/Shell/Panel/LauncherPanelScreens.hpp"
#include "PlatformTests/Workspace/DesktopFakes.hpp"
#include "StoreFeature/StoreCoordinator.hpp"
#include "Support/FakeCameraClient.hpp"
#include "Support/InMemoryFolderWatcher.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/Settle.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"
#include "TrackingFeatureTests/TrackingTestSupport.hpp"
#include "WeatherFeature/WeatherQueryParser.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kestrovane::test {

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
    // Reports a change of the application folders when the test says so.
    std::shared_ptr<InMemoryFolderWatcher> applicationFolders = std::make_shared<InMemoryFolderWatcher>();
    RecordingWorkspace workspace;
    RecordingPasteboard pasteboard;
    std::vector<std::string> calls;
    // The heads-up messages the launcher showed, in order.
    std::vector<KestrovaneHUDPresentation> headsUps;
    // Translations wait here until the test answers them.
    std::vector<std::pair<TranslationQuery, TranslationClient::Completion>> translations;
    // Weather lookups wait here until the test answers them.
    std::vector<WeatherLookupClient::FetchCompletion> weatherLookups;
    // Parcel lookups wait here until the test answers them; saved parcels stay in memory.
    tracking_test::FakeTrackingClients tracking;
    media_test::FakePlayer player;
    camera_test::FakeCameraClient camera;
    // The inline arguments extensions give their commands, by command id.
    std::map<std::string, std::vector<LauncherInlineArgument>> inlineArguments;
    // What the Clipboard History scope lists, whatever the query.
    std::vector<LauncherCommand> clipboardHistory;
    // What My Schedule lists; no events today.
    std::vector<LauncherCommand> schedule;
    // No extension is imported, unless the fixture is given a store of its own.
    StoreCoordinator store{StoreClient::inert()};
    std::unique_ptr<LauncherAssembly> assembly;
    int dismissals = 0;

    const std::filesystem::path budgetEntry = root.path() / "data/applications/org.example.Budget.desktop";
    const std::filesystem::path budgetSheet = root.path() / "files/budget-2025.ods";

    // Builds the store the launcher uses, over the fixture's executor and clock.
    using StoreFactory = std::function<StoreCoordinator&(AssemblyFixture&)>;

    AssemblyFixture() : AssemblyFixture([](AssemblyFixture& fixture) -> StoreCoordinator& { return fixture.store; }) {}
    explicit AssemblyFixture(const StoreFactory& storeFor) {
        writeFile(budgetEntry, "[Desktop Entry]\nType=Application\nName=Budget Planner\nExec=budget %F\n");
        writeFile(root.path() / "data/applications/org.example.Paint.desktop",
                  "[Desktop Entry]\nType=Application\nName=Paint\nExec=paint\n");
        writeFile(budgetSheet, "sheet");
        defaults.setString("fileSearch.searchScopes", (root.path() / "files").string());
        defaults.setString("fileSearch.ignorePatterns", "*.tmp"); // the fixture itself lies under /tmp

        // A store of the test's own reads its extensions' inline arguments and forms as
        // the application's does.
        auto& launcherStore = storeFor(*this);
        const auto input =
            &launcherStore == &store ? extensionInput() : LauncherStoreAdapters::extensionInput(launcherStore);

        assembly = std::make_unique<LauncherAssembly>(LauncherAssemblyDependencies{
            .main = main,
            .clock = clock,
            .pool = pool,
            .applications = LauncherLocalSourceClients::applications(pool, main, applicationFolders),
            .systemCommands = LauncherLocalSourceClients::systemCommands(
                [] { return LauncherSystemCommandCatalog::commands(SystemCommandEnvironment{}); }),
            .fileSearch = LocalSourcesFactory::fileSearch(FileSearchPreferencesClient::userDefaults(defaults), clock,
                                                          (root.path() / "no.db").string()),
            .calculatorPreferences = CalculatorPreferencesClient::live(defaults),
            .weather = {.request = [](std::string_view text) { return WeatherQueryParser::query(text); },
                        .snapshot = weatherSnapshot,
                        .fetch =
                            [this](const WeatherQuery&, CancellationToken, WeatherLookupClient::FetchCompletion done) {
                                weatherLookups.push_back(std::move(done));
                            }},
            .tracking = tracking.clients(),
            .translation = {.sourceLanguage = {},
                            .translator = {.translate =
                                               [this](const TranslationQuery& query, const CancellationToken&,
                                                      TranslationClient::Completion completion) {
                                                   translations.emplace_back(query, std::move(completion));
                                               }},
                            .parser = {}},
            .calendar = calendarClient(),
            .clipboardHistory = clipboardHistoryClient(),
            .interaction = LauncherInteractionPlatformFactory::live(defaults, clock, LauncherTelemetryClient::inert()),
            .workspace = workspace,
            .pasteboard = pasteboard,
            // Every child fails with the last word it was given.
            .processes = {[this](const ProcessLaunch& launch, const CancellationToken&) -> std::string {
                calls.push_back("process " + launch.executable);
                throw std::runtime_error(launch.arguments.empty() ? "failed" : launch.arguments.back());
            }},
            .platformActions = LauncherPlatformEffectsFactory::live(
                [this](const KestrovaneHUDPresentation& hud) {
                    calls.push_back("hud " + hud.title);
                    headsUps.push_back(hud);
                },
                [this] { calls.push_back("confetti"); }, {workspace, main, pool, {}}, pasteboard),
            .applicationActions = {.showSettings = [this] { calls.push_back("settings"); },
                                   .quit = [this] { calls.push_back("quit"); }},
            .mediaPlayback = player.client(),
            .mediaPlayer = MediaPlayerClient::unavailable(),
            .camera = camera.client(),
            .extensionInput = input,
            .store = launcherStore,
        });
    }

    LauncherModel& model() { return assembly->model(); }

    [[nodiscard]] LauncherExtensionInputClient extensionInput() {
        auto client = LauncherExtensionInputClient::inert();
        client.inlineArguments = [this](const LauncherCommand& command) {
            const auto found = inlineArguments.find(command.id());
            return found == inlineArguments.end() ? std::vector<LauncherInlineArgument>() : found->second;
        };
        return client;
    }

    [[nodiscard]] LauncherCalendarClient calendarClient() {
        auto client = LauncherCalendarClient::inert();
        client.loadUpcomingCommands = [this](WallTime, std::int64_t, std::int64_t, const CancellationToken&,
                                             LauncherCommandsCompletion completion) { completion(schedule); };
        return client;
    }

    [[nodiscard]] LauncherClipboardHistoryClient clipboardHistoryClient() {
        auto client = LauncherClipboardHistoryClient::inert();
        client.commands = [this](const std::string&, std::int64_t) { return clipboardHistory; };
        return client;
    }

    // Runs everything that is due, the pool's jobs included.
    void settle() { kestrovane::test::settle(main, pool); }

    // Types as the search field does and lets the debounces and the file search finish.
    void type(const std::string& query) {
        model().stateProjection().setQuery(query);
        main.advance(std::chrono::milliseconds(55));
        settle();
        main.advance(std::chrono::milliseconds(180));
        settle();
    }

    // Answers a waiting translation on the main executor, as the live client does.
    void answerTranslation(std::size_t index, TranslationCommandState state) {
        main.post([completion = std::move(translations.at(index).second), state = std::move(state)]() mutable {
            completion(std::move(state));
        });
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

// One 1440 × 900 screen with the pointer near its middle, for panel controllers over the assembly.
inline LauncherPanelScreenClient oneScreen() {
    return {[] {
                return std::vector{LauncherPanelScreen{{0, 0, 1440, 900}, {0, 0, 1440, 900}, true}};
            },
            [] {
                return ScreenPoint{700, 400};
            }};
}

} // namespace kestrovane::test
