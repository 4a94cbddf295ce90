#include "SettingsFeature/SettingsModel.hpp"
#include "SettingsFeatureTests/SettingsTestSupport.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kestrovane;
using namespace kestrovane::testing;

namespace {

StoreExtensionCommand command(std::string name, std::string title = "") {
    StoreExtensionCommand result;
    result.name = std::move(name);
    result.title = std::move(title);
    return result;
}

StoreInstalledExtension extension(std::string id, std::vector<StoreExtensionCommand> commands = {}) {
    StoreInstalledExtension result;
    result.id = std::move(id);
    result.title = result.id;
    result.commands = std::move(commands);
    return result;
}

// The store, the lifecycle and every pane's preferences in memory.
struct SettingsHarness {
    std::vector<StoreInstalledExtension> installed;
    std::map<std::string, SettingsStoreClient::PreferenceValues> storedValues;
    std::map<std::pair<std::string, std::string>, bool> enabled;
    std::vector<std::pair<std::string, std::string>> enablementQuestions;
    std::vector<SettingsStoreClient::PreferenceValues> sentValues;
    bool storeSaves = true;
    std::optional<std::string> toggleFailure;
    int snapshotLoads = 0;
    SettingsLoginItemSnapshot loginItem{false, "Off"};
    std::optional<std::string> loginFailure;
    std::vector<std::string> calls;
    std::vector<OnceCallable<void(std::vector<SettingsCalendarDescriptor>)>> pendingCalendars;
    std::unique_ptr<SettingsModel> model;

    SettingsHarness() { model = std::make_unique<SettingsModel>(dependencies()); }

    SettingsModelDependencies dependencies() {
        const auto record = [this](std::string call) { return [this, call] { calls.push_back(call); }; };
        return {
            .index = {.refresh = record("refresh"),
                      .fileSearchPreferencesDidChange = record("fileSearchPreferencesDidChange"),
                      .calculatorPreferencesDidChange = record("calculatorPreferencesDidChange")},
            .clipboard = {.clearHistory = record("clearHistory"), .enforceRetention = record("enforceRetention")},
            .workspace = {.openExtensionsDirectory = record("openExtensionsDirectory"),
                          .openImportsDirectory = record("openImportsDirectory"),
                          .openImportDirectory = [this](const auto& item) { calls.push_back("open " + item.id); }},
            .store = store(),
            .lifecycle = {.loadSnapshot =
                              [this] {
                                  ++snapshotLoads;
                                  return SettingsSnapshot{"Ctrl+Space is active", "", "", "", "", installed};
                              },
                          .resetOnboarding = record("resetOnboarding"),
                          .showShortcutSetup = record("showShortcutSetup"),
                          .loadLoginItem = [this] { return loginItem; },
                          .setLoginItemEnabled =
                              [this](bool isEnabled) {
                                  if (loginFailure) {
                                      throw std::runtime_error(*loginFailure);
                                  }
                                  loginItem = isEnabled ? SettingsLoginItemSnapshot{true, "Enabled"}
                                                        : SettingsLoginItemSnapshot{false, "Off"};
                              }},
            .calendar = {.accessStatus = [] { return SettingsCalendarAccessStatus::connected; },
                         .requestAccess = [](OnceCallable<void(bool)> completion) { completion(true); },
                         .availableCalendars =
                             [this](OnceCallable<void(std::vector<SettingsCalendarDescriptor>)> completion) {
                                 pendingCalendars.push_back(std::move(completion));
                             },
                         .openPrivacySettings = [] {}},
            .picker = {},
            .applicationCatalog = {.calendarApplications = [] { return std::vector<InstalledApplicationOption>{}; },
                                   .browserApplications = [] { return std::vector<InstalledApplicationOption>{}; }},
            .hotCornerCommands = {.options = [] { return std::vector<HotCornerCommandOption>{}; }},
            .preferences = preferences(),
            .media = {.builtInApplications = [] { return std::vector<MediaKeyForwardingApplication>{}; },
                      .chooseApplication = {}},
            .mediaRuntime = {
                .apply = [](const auto&) {},
                .accessibilityStatus = [] { return MediaKeyForwardingAccessibilityStatus::available; },
                .requestAccessibilityPermission = [] { return MediaKeyForwardingAccessibilityStatus::available; },
                .openAccessibilitySettings = [] {}},
            .callMutePreferences = CallMutePreferencesClient::defaultsOnly(),
            .callMute = {
                .accessibilityStatus = [] { return SettingsCallMuteAccessibilityStatus::available; },
                .requestAccessibilityPermission = [] { return SettingsCallMuteAccessibilityStatus::available; },
                .openAccessibilitySettings = [] {}},
            .updates = {.start = [](const auto&) {},
                        .stop = [] {},
                        .check = [] {},
                        .setAutomaticChecks = [](bool) {},
                        .setAutomaticDownloads = [](bool) {}},
        };
    }

    SettingsStoreClient store() {
        return {
            .extensionsDirectoryDisplayPath = "~/.kestrovane/extensions",
            .preferences = [](const StoreInstalledExtension&) { return std::vector<StoreExtensionPreference>{}; },
            .preferenceValues = [this](const StoreInstalledExtension& item) { return storedValues[item.id]; },
            .savePreferenceValues =
                [this](const SettingsStoreClient::PreferenceValues& values, const StoreInstalledExtension& item) {
                    sentValues.push_back(values);
                    if (storeSaves) {
                        for (const auto& [name, value] : values) {
                            storedValues[item.id][name] = value;
                        }
                    }
                    return storeSaves;
                },
            .isCommandEnabled =
                [this](const StoreInstalledExtension& item, const StoreExtensionCommand& command) {
                    enablementQuestions.emplace_back(item.id, command.title);
                    const auto flag = enabled.find({item.id, command.name});
                    return flag == enabled.end() || flag->second;
                },
            .setCommandEnabled = [this](bool isEnabled, const StoreInstalledExtension& item,
                                        const StoreExtensionCommand& command) -> std::optional<std::string> {
                if (toggleFailure) {
                    return toggleFailure;
                }
                enabled[{item.id, command.name}] = isEnabled;
                return std::nullopt;
            },
            .importExtension = {},
            .remove =
                [this](const StoreInstalledExtension& item) {
                    std::erase_if(installed,
                                  [&item](const auto& installedItem) { return installedItem.id == item.id; });
                },
        };
    }

    static SettingsPreferenceClients preferences() {
        const auto keep = [](auto value) {
            auto stored = std::make_shared<decltype(value)>(value);
            return std::pair{[stored] { return *stored; }, [stored](const decltype(value)& next) { *stored = next; }};
        };
        const auto [calculatorLoad, calculatorSave] = keep(CalculatorPreferences{});
        const auto [calendarLoad, calendarSave] = keep(CalendarPreferences{});
        const auto [clipboardLoad, clipboardSave] = keep(ClipboardHistoryPreferences{});
        const auto [fileSearchLoad, fileSearchSave] = keep(FileSearchPreferences{});
        const auto [hotCornerLoad, hotCornerSave] = keep(HotCornerPreferences{});
        const auto [confettiLoad, confettiSave] = keep(LauncherConfettiPreferences{});
        const auto [mediaLoad, mediaSave] = keep(MediaKeyForwardingPreferences{});
        return {{calculatorLoad, calculatorSave},
                {calendarLoad, calendarSave},
                {clipboardLoad, clipboardSave},
                {fileSearchLoad, fileSearchSave},
                {hotCornerLoad, hotCornerSave},
                {confettiLoad, confettiSave},
                {mediaLoad, mediaSave}};
    }

    void finishCalendars() {
        for (auto& completion : std::exchange(pendingCalendars, {})) {
            completion({});
        }
    }
};

struct ModelCounters {
    explicit ModelCounters(SettingsModel& model)
        : snapshot(model.snapshotChanged), loginItem(model.loginItemChanged),
          preferences(model.preferencesByExtensionIDChanged), values(model.preferenceValuesByExtensionIDChanged),
          commands(model.commandEnabledByExtensionIDChanged), commandError(model.commandEnablementErrorChanged),
          preferenceError(model.storePreferenceErrorChanged) {}

    [[nodiscard]] std::vector<int> counts() const {
        return {snapshot.count(), loginItem.count(),    preferences.count(),    values.count(),
                commands.count(), commandError.count(), preferenceError.count()};
    }

    SignalCounter snapshot, loginItem, preferences, values, commands, commandError, preferenceError;
};

} // namespace

TEST(SettingsModelTests, NotificationsOfSynchronisation) {
    struct Case {
        const char* name;
        std::vector<StoreInstalledExtension> installedBefore;
        std::function<void(SettingsHarness&)> act;
        // snapshot, login item, the three maps, the two error texts
        std::vector<int> counts;
    };
    const std::vector<Case> cases = {
        {"reload finding nothing changed",
         {extension("a", {command("one")})},
         [](auto& harness) { harness.model->reload([] {}); },
         {1, 0, 1, 1, 1, 0, 0}},
        {"no extensions at all", {}, [](auto& harness) { harness.model->reload([] {}); }, {1, 0, 0, 0, 0, 0, 0}},
        {"an extension dropped by the store",
         {extension("a"), extension("b")},
         [](auto& harness) {
             harness.installed.pop_back();
             harness.model->reloadSnapshot();
         },
         {1, 0, 2, 2, 2, 0, 0}},
        {"a hot-key status",
         {},
         [](auto& harness) { harness.model->updateConfettiHotKeyStatus("Off"); },
         {1, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [name, installedBefore, act, counts] : cases) {
        SettingsHarness harness;
        harness.installed = installedBefore;
        harness.model->reloadSnapshot();
        ModelCounters counters(*harness.model);
        act(harness);
        harness.finishCalendars();
        EXPECT_EQ(counters.counts(), counts) << name;
        EXPECT_EQ(harness.model->preferencesByExtensionID().size(), harness.installed.size()) << name;
        EXPECT_EQ(harness.model->commandEnabledByExtensionID().size(), harness.installed.size()) << name;
    }
}

TEST(SettingsModelTests, TheFirstCommandOfANameDecidesAndTheStoreIsAskedOnce) {
    SettingsHarness harness;
    harness.enabled[{"a", "run"}] = false;
    harness.installed = {extension("a", {command("run", "first"), command("run", "second"), command("other")})};
    harness.model->reloadSnapshot();
    EXPECT_EQ(harness.enablementQuestions,
              (std::vector<std::pair<std::string, std::string>>{{"a", "first"}, {"a", ""}}));
    EXPECT_FALSE(harness.model->isCommandEnabled(command("run", "second"), harness.installed[0]));
    EXPECT_TRUE(harness.model->isCommandEnabled(command("other"), harness.installed[0]));
    EXPECT_FALSE(harness.model->isCommandEnabled(command("other"), extension("unknown")));
    EXPECT_EQ(harness.model->preferenceValue("name", extension("unknown"), "fallback"), "fallback");
}

TEST(SettingsModelTests, ARefusedPreferenceRollsBackAndSetsTheError) {
    SettingsHarness harness;
    harness.installed = {extension("a")};
    harness.storedValues["a"] = {{"kept", "1"}};
    harness.model->reloadSnapshot();
    const auto item = harness.installed[0];

    harness.storeSaves = false;
    harness.model->savePreferenceValues("secret", "token", item);
    harness.model->savePreferenceValues("2", "kept", item);
    EXPECT_EQ(harness.sentValues,
              (std::vector<SettingsStoreClient::PreferenceValues>{{{"token", "secret"}}, {{"kept", "2"}}}));
    EXPECT_EQ(harness.model->preferenceValuesByExtensionID().at("a"),
              (SettingsStoreClient::PreferenceValues{{"kept", "1"}}));
    EXPECT_EQ(harness.model->storePreferenceError(), SettingsModel::preferenceNotSavedMessage);

    harness.storeSaves = true;
    harness.model->savePreferenceValues("abc", "token", item);
    EXPECT_EQ(harness.model->storePreferenceError(), std::nullopt);
    EXPECT_EQ(harness.model->preferenceValue("token", item, ""), "abc");
    EXPECT_EQ(harness.storedValues["a"], (SettingsStoreClient::PreferenceValues{{"kept", "1"}, {"token", "abc"}}));
}

TEST(SettingsModelTests, AFailedToggleLeavesTheSwitchAndALaterSuccessClearsTheMessage) {
    SettingsHarness harness;
    harness.installed = {extension("a", {command("run")})};
    harness.model->reloadSnapshot();
    const auto item = harness.installed[0];
    ModelCounters counters(*harness.model);

    harness.toggleFailure = "The command could not be switched off.";
    harness.model->setCommandEnabled(false, command("run"), item);
    EXPECT_TRUE(harness.model->isCommandEnabled(command("run"), item));
    EXPECT_EQ(harness.model->commandEnablementError(), "The command could not be switched off.");
    EXPECT_EQ(counters.counts(), (std::vector<int>{0, 0, 0, 0, 0, 1, 0}));

    harness.toggleFailure = std::nullopt;
    harness.model->setCommandEnabled(false, command("run"), item);
    EXPECT_FALSE(harness.model->isCommandEnabled(command("run"), item));
    EXPECT_EQ(harness.model->commandEnablementError(), std::nullopt);
    EXPECT_EQ(counters.counts(), (std::vector<int>{1, 0, 1, 1, 2, 2, 0}));
}

TEST(SettingsModelTests, TheLoginSwitchAlwaysShowsWhatTheSystemReports) {
    SettingsHarness harness;
    ModelCounters counters(*harness.model);
    harness.model->setLoginItemEnabled(true);
    EXPECT_EQ(harness.model->loginItem(), (SettingsLoginItemSnapshot{true, "Enabled"}));

    harness.loginFailure = "Could not write ~/.config/autostart/kestrovane.desktop: Permission denied";
    harness.model->setLoginItemEnabled(false);
    EXPECT_EQ(harness.model->loginItemError(), harness.loginFailure);
    EXPECT_EQ(harness.model->loginItem(), (SettingsLoginItemSnapshot{true, "Enabled"}));

    harness.loginFailure = std::nullopt;
    harness.model->setLoginItemEnabled(false);
    EXPECT_EQ(harness.model->loginItemError(), std::nullopt);
    EXPECT_EQ(harness.model->loginItem(), (SettingsLoginItemSnapshot{false, "Off"}));
    EXPECT_EQ(counters.counts()[1], 2);
}

TEST(SettingsModelTests, RemovalDropsTheEntriesAndTheReloadAfterwardsFollowsTheStore) {
    SettingsHarness harness;
    harness.installed = {extension("a", {command("run")}), extension("b")};
    harness.model->reloadSnapshot();
    harness.model->removeStoreExtension(harness.installed[0]);
    EXPECT_EQ(harness.model->snapshot().installedStoreExtensions.size(), 1U);
    EXPECT_FALSE(harness.model->commandEnabledByExtensionID().contains("a"));
    EXPECT_TRUE(harness.model->commandEnabledByExtensionID().contains("b"));
}

TEST(SettingsModelTests, AReloadReadsEveryPaneAndFillsTheCalendarsOnlyThen) {
    SettingsHarness harness;
    EXPECT_TRUE(harness.pendingCalendars.empty());
    bool reloaded = false;
    harness.model->reload([&] { reloaded = true; });
    EXPECT_FALSE(reloaded);
    EXPECT_TRUE(harness.model->calendar().isLoading());
    harness.finishCalendars();
    EXPECT_TRUE(reloaded);
    EXPECT_FALSE(harness.model->calendar().isLoading());
    EXPECT_EQ(harness.snapshotLoads, 2);

    harness.model->refreshIndex();
    harness.model->resetOnboarding();
    harness.model->showShortcutSetup();
    EXPECT_EQ(harness.calls, (std::vector<std::string>{"refresh", "resetOnboarding", "showShortcutSetup"}));
    EXPECT_EQ(harness.model->extensionsDirectoryDisplayPath(), "~/.kestrovane/extensions");
}
