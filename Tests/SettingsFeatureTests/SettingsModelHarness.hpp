/*
 * Runs a real SettingsModel on clients that live in memory, so a test can steer every answer and
 * read back what was asked. A test sets the public fields, calls the model, and then compares the
 * model's state with the recorded calls and values. The clients hold a pointer to the harness and
 * read its fields at the moment of each call, so a field changed later takes effect on the next
 * call. For the same reason the harness must stay where it was built: a copied or moved one would
 * leave the clients pointing at the old object. Calendar requests and imports are parked until the
 * test finishes them, while the other callbacks are answered at once.
 */
#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "SettingsFeature/SettingsModel.hpp"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kestrovane::test {

// The title is what enablementQuestions records, so two commands of the same name can be told
// apart by giving them different titles.
inline StoreExtensionCommand command(std::string name, std::string title = "") {
    StoreExtensionCommand result;
    result.name = std::move(name);
    result.title = std::move(title);
    return result;
}

// The ID doubles as the title, so a test that looks at titles must set its own.
inline StoreInstalledExtension extension(std::string id, std::vector<StoreExtensionCommand> commands = {}) {
    StoreInstalledExtension result;
    result.id = std::move(id);
    result.title = result.id;
    result.commands = std::move(commands);
    return result;
}

// The store, the lifecycle and every pane's preferences in memory.
struct SettingsHarness {
    // The store's current list, copied into each snapshot. Changing it tells the model nothing: it
    // shows after the next snapshot load, which a test can cause with a reload or by emitting
    // storeChanged.
    std::vector<StoreInstalledExtension> installed;
    // Keyed by extension ID, like storedValues. Both are read with operator[], so asking about an
    // unknown extension gives an empty result and leaves an empty entry behind.
    std::map<std::string, std::vector<StoreExtensionPreference>> declarations;
    std::map<std::string, SettingsStoreClient::PreferenceValues> storedValues;
    // Keyed by extension ID and command name. A pair that is absent counts as enabled, so only
    // switched-off commands need an entry.
    std::map<std::pair<std::string, std::string>, bool> enabled;
    // Extension ID and command title for each question, in the order asked.
    std::vector<std::pair<std::string, std::string>> enablementQuestions;
    // Each set of values handed to the store, including those it refused.
    std::vector<SettingsStoreClient::PreferenceValues> sentValues;
    bool storeSaves = true;
    // While set, switching a command returns this text and leaves the enabled map as it was.
    std::optional<std::string> toggleFailure;
    // Also counts the loads made while the model is being constructed.
    int snapshotLoads = 0;
    std::string storeImportMessage;
    // The imports started through the store, each waiting for the test's events and end.
    std::vector<std::function<void(const StoreImportEvent&)>> importHandlers;
    // An import adds one element to each of the three import lists, so the same index in all three
    // belongs to the same import.
    std::vector<OnceCallable<void()>> importCompletions;
    // The source each import was asked for.
    std::vector<ExtensionImportRequest::Source> importSources;
    SettingsLoginItemSnapshot loginItem{false, "Off"};
    // While set, changing the login item throws this text and leaves loginItem untouched.
    std::optional<std::string> loginFailure;
    // Names of the recorded calls in order, across all clients, so a test can check the sequence
    // between the store, the index and the folders.
    std::vector<std::string> calls;
    // Calendar requests wait here until finishCalendars, which lets a test look at the model while
    // it is still loading.
    std::vector<OnceCallable<void(std::vector<SettingsCalendarDescriptor>)>> pendingCalendars;
    std::vector<ClipboardIgnoredApplication> chosenIgnoredApplications;
    std::vector<MediaKeyForwardingApplication> builtInPlayers;
    std::optional<MediaKeyForwardingApplication> chosenPlayer;
    // Asking for permission returns this same value, so a request grants nothing unless the test
    // changes the field first.
    SettingsCallMuteAccessibilityStatus callMuteAccess = SettingsCallMuteAccessibilityStatus::available;
    // Whether the desktop's accessibility settings start when asked.
    bool accessibilitySettingsOpen = true;
    // Why the folders and the calendar settings do not open; none when they do.
    std::optional<std::string> folderFailure;
    std::optional<std::string> calendarSettingsFailure;
    // What the store says when its extensions change, by whatever path.
    Signal<> storeChanged;
    // Declared last so that it is destroyed first, while the fields its clients and its store
    // connection reach still exist.
    std::unique_ptr<SettingsModel> model;

    // The model is made in the body, after all fields have their values, because it may call the
    // clients during its own construction.
    SettingsHarness() { model = std::make_unique<SettingsModel>(dependencies()); }

    // Records the call and answers as the folders answer now.
    std::function<void(SettingsWorkspaceClient::Answer)> opening(std::string call) {
        // The name is copied into the closure, but folderFailure is read when the folder is
        // opened, so a test can change the outcome between two tries on the same model.
        return [this, call](SettingsWorkspaceClient::Answer answer) {
            calls.push_back(call);
            answer(folderFailure);
        };
    }

    SettingsModelDependencies dependencies() {
        // Each closure keeps its own copy of the name and the harness pointer, so it stays valid
        // after this function and the helper itself are gone.
        const auto record = [this](std::string call) { return [this, call] { calls.push_back(call); }; };
        return {
            .index = {.refresh = record("refresh"),
                      .fileSearchPreferencesDidChange = record("fileSearchPreferencesDidChange"),
                      .calculatorPreferencesDidChange = record("calculatorPreferencesDidChange")},
            .clipboard = {.clearHistory = record("clearHistory"), .enforceRetention = record("enforceRetention")},
            .workspace = {.openExtensionsDirectory = opening("openExtensionsDirectory"),
                          .openImportsDirectory = opening("openImportsDirectory"),
                          .openImportDirectory =
                              [this](const auto& item, SettingsWorkspaceClient::Answer answer) {
                                  // Builds the recording closure for this one extension and runs
                                  // it at once, so the entry carries the ID, such as "open a".
                                  opening("open " + item.id)(std::move(answer));
                              }},
            .store = store(),
            .lifecycle = {.loadSnapshot =
                              [this] {
                                  ++snapshotLoads;
                                  // The fields are filled by position. Only the import message and
                                  // the extension list follow the harness; the list is copied, so
                                  // a later change to installed does not alter a snapshot already
                                  // taken.
                                  return SettingsSnapshot{"Ctrl+Space is active", "",       "", "",
                                                          storeImportMessage,     installed};
                              },
                          .resetOnboarding = record("resetOnboarding"),
                          .showShortcutSetup = record("showShortcutSetup"),
                          .loadLoginItem = [this] { return loginItem; },
                          .setLoginItemEnabled =
                              [this](bool isEnabled) {
                                  // Failure is reported by an exception here, unlike the store's
                                  // toggle, which returns its message. Throwing before the
                                  // assignment keeps the reported state at its old value.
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
                         .openPrivacySettings =
                             [this](OnceCallable<void(std::optional<std::string>)> answer) {
                                 calls.push_back("openPrivacySettings");
                                 answer(calendarSettingsFailure);
                             }},
            .picker = {.chooseSearchScope = {},
                       .chooseExtensionDirectory = {},
                       .chooseIgnoredApplications = [this](auto completion) { completion(chosenIgnoredApplications); },
                       .chooseMediaApplication = {}},
            .applicationCatalog = {.calendarApplications = [] { return std::vector<InstalledApplicationOption>{}; },
                                   .browserApplications = [] { return std::vector<InstalledApplicationOption>{}; }},
            .hotCornerCommands = {.options = [] { return std::vector<HotCornerCommandOption>{}; }},
            .preferences = preferences(),
            .media = {.builtInApplications = [this] { return builtInPlayers; },
                      .chooseApplication = [this](auto completion) { completion(chosenPlayer); }},
            .mediaRuntime = {
                .apply = [](const auto&) {},
                .accessibilityStatus = [] { return MediaKeyForwardingAccessibilityStatus::available; },
                .requestAccessibilityPermission = [] { return MediaKeyForwardingAccessibilityStatus::available; },
                .openAccessibilitySettings = [] {}},
            .callMutePreferences = CallMutePreferencesClient::defaultsOnly(),
            .callMute = {.accessibilityStatus = [this] { return callMuteAccess; },
                         .requestAccessibilityPermission = [this] { return callMuteAccess; },
                         .openAccessibilitySettings =
                             [this, opened = record("openAccessibilitySettings")](OnceCallable<void(bool)> answer) {
                                 // Recorded before answering, so the call is already listed when
                                 // the model reacts to the answer.
                                 opened();
                                 answer(accessibilitySettingsOpen);
                             }},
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
            .preferences = [this](const StoreInstalledExtension& item) { return declarations[item.id]; },
            .preferenceValues = [this](const StoreInstalledExtension& item) { return storedValues[item.id]; },
            .savePreferenceValues =
                [this](const SettingsStoreClient::PreferenceValues& values, const StoreInstalledExtension& item) {
                    // Noted before the outcome is decided, so a refused save can be checked as
                    // well.
                    sentValues.push_back(values);
                    if (storeSaves) {
                        // Values are merged by name, not replaced as a whole: saving "token" into
                        // a store holding "kept" leaves both.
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
                    // No entry means enabled; otherwise the stored flag decides.
                    return flag == enabled.end() || flag->second;
                },
            .setCommandEnabled = [this](bool isEnabled, const StoreInstalledExtension& item,
                                        const StoreExtensionCommand& command) -> std::optional<std::string> {
                // A returned text means failure and std::nullopt means success, so the early
                // return must come before the map is written.
                if (toggleFailure) {
                    return toggleFailure;
                }
                enabled[{item.id, command.name}] = isEnabled;
                return std::nullopt;
            },
            .importExtension =
                [this](const ExtensionImportRequest::Source& source,
                       std::function<void(const StoreImportEvent&)> onEvent, CancellationToken,
                       OnceCallable<void()> completion) {
                    // Nothing is imported here. The source, the event handler and the completion
                    // are only kept, and the test plays the import by calling them. The
                    // cancellation token is ignored, so cancelling has no effect on this side.
                    importSources.push_back(source);
                    importHandlers.push_back(std::move(onEvent));
                    importCompletions.push_back(std::move(completion));
                },
            .remove =
                [this](const StoreInstalledExtension& item) {
                    std::erase_if(installed,
                                  [&item](const auto& installedItem) { return installedItem.id == item.id; });
                },
            .reload =
                [this] {
                    // Emits even when nothing changed, so a subscribed model reads the list again
                    // within this call.
                    calls.push_back("reloadStore");
                    storeChanged.emit();
                },
            .observeChanges =
                [this](std::function<void()> changed) { return storeChanged.connect(std::move(changed)); },
        };
    }

    // Static because these stores are not fields of the harness: the closures own them, and a test
    // reaches them only through the model.
    static SettingsPreferenceClients preferences() {
        // Makes a load and a save closure around one shared value. Both hold the shared pointer,
        // so the value lives as long as either closure, and what one saves the next load returns.
        // Each call makes a separate value, so panes and harnesses do not influence each other.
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
        // The pairs are matched to the client fields by position, so their order must follow the
        // declaration of SettingsPreferenceClients.
        return {{calculatorLoad, calculatorSave},
                {calendarLoad, calendarSave},
                {clipboardLoad, clipboardSave},
                {fileSearchLoad, fileSearchSave},
                {hotCornerLoad, hotCornerSave},
                {confettiLoad, confettiSave},
                {mediaLoad, mediaSave}};
    }

    // Answers each waiting request with an empty list. The list is swapped out before the loop, so
    // a completion that asks for calendars again adds to a fresh list instead of changing the one
    // being walked; that new request then waits for the next call. With nothing waiting, this does
    // nothing.
    void finishCalendars() {
        for (auto& completion : std::exchange(pendingCalendars, {})) {
            completion({});
        }
    }
};

} // namespace kestrovane::test
