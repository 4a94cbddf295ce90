#pragma once

#include "KestrovaneComposition/Shortcuts/GlobalShortcutClients.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace kestrovane {

class MainExecutor;

// Everything that reaches the application through a global gesture: the launcher hot
// key, the clipboard-history, confetti and call-mute hot keys, and the hot corner.
// Registers them on start, keeps their status texts, re-applies the stored settings
// on every defaults change and releases everything on stop. A key another program
// grabbed is asked for again every `retryInterval` until it is taken. After every
// change each key taken before is checked to be held still, and taken again if not,
// so no status says a key is ours that is not. Main thread only; its handlers hold it
// weakly.
class GlobalShortcutCoordinator {
public:
    using ShortcutSource = std::function<std::optional<KeyboardShortcutDescriptor>()>;
    using StatusSink = std::function<void(const std::string&)>;

    struct Environment {
        HotKeyRegistrationClient launcherHotKey;
        HotKeyRegistrationClient clipboardHotKey;
        HotKeyRegistrationClient confettiHotKey;
        HotKeyRegistrationClient callMuteHotKey;
        HotCornerMonitoringClient hotCornerMonitor;
        DefaultsObservationClient defaultsObservation;
        ShortcutSource clipboardShortcut;
        ShortcutSource confettiShortcut;
        ShortcutSource callMuteShortcut;
        std::function<HotCornerConfiguration()> hotCornerConfiguration;
        std::function<bool()> isOnboardingComplete;
        StatusSink updateLauncherHotKeyStatus;
        StatusSink updateClipboardHotKeyStatus;
        StatusSink updateConfettiHotKeyStatus;
        StatusSink updateCallMuteHotKeyStatus;
        std::function<void()> showLauncherHome;
        std::function<void(const HotCornerActivationTarget&)> activateHotCorner;
        std::function<void()> showClipboardHistory;
        std::function<void()> showConfetti;
        std::function<void()> toggleCallMute;
        // The clipboard-history and launcher hot keys as users read them while they
        // are ours; empty while they are off or not taken.
        StatusSink updateClipboardShortcut = [](const std::string&) {};
        StatusSink updateLauncherShortcut = [](const std::string&) {};
        // A hot key that could not be taken where another program may hold it (a key
        // grab or the desktop's global-shortcuts service): once for each key until it
        // is taken, turned off or changed.
        std::function<void(const UnavailableHotKey&)> reportUnavailable = [](const UnavailableHotKey&) {};
        // A key told unavailable that was taken after all, its holder having let it go.
        std::function<void(const UnavailableHotKey&)> reportTaken = [](const UnavailableHotKey&) {};
    };

    // Often enough that a key let go works within seconds, rare enough to cost nothing.
    static constexpr std::chrono::seconds retryInterval{3};

    static constexpr const char* launcherActiveText = "Ctrl+Space is active";
    static constexpr const char* launcherUnavailableText =
        "Ctrl+Space is unavailable. Disable the desktop's shortcut or assign it to Kestrovane.";
    static constexpr const char* launcherUnboundText =
        "Ctrl+Space is unavailable. In Settings, press Set up to add it to GNOME's keyboard shortcuts.";
    static constexpr const char* launcherUnreachableText =
        "Ctrl+Space is unavailable on Wayland. In the desktop's keyboard settings, make Ctrl+Space run kestrovane.";
    static constexpr const char* unreachableSuffix = " is unavailable on Wayland. Log in to an X11 session to use it.";

    // Retries wait on `main`, which must outlive the coordinator.
    GlobalShortcutCoordinator(MainExecutor& main, Environment environment);
    // What the status says of a key another program grabbed.
    [[nodiscard]] static std::string heldElsewhereText(const KeyboardShortcutDescriptor& shortcut);

    void start();
    void stop();

    // (Re-)registers the launcher hot key and publishes its status; true on success.
    // False, changing nothing, while the hot keys are suspended.
    bool registerLauncherHotKey();

    // While a shortcut is being recorded the four hot keys are let go, so pressing one
    // records it instead of running it; resuming registers them again as the settings
    // then say. Settings changes meanwhile wait for the resume.
    void setHotKeysSuspended(bool isSuspended);

    // A start of the program handed over to this instance: the launcher hot key as the
    // desktop's own shortcut delivers it, so it counts as a press.
    void activateLauncherFromStart();

    // Runs `handler` each time the launcher hot key fires while started; the returned
    // closure removes it again (harmless to call twice).
    [[nodiscard]] std::function<void()> observeLauncherActivation(std::function<void()> handler);

    [[nodiscard]] bool isStarted() const { return isStarted_; }

private:
    using Purpose = UnavailableHotKey::Purpose;
    struct FeatureBinding {
        HotKeyRegistrationClient& client;
        const ShortcutSource& shortcut;
        const StatusSink& publishStatus;
        const std::function<void()>& action;
        std::uint32_t id;
        UnavailableHotKey::Purpose purpose;
    };
    FeatureBinding binding(Purpose feature);
    [[nodiscard]] HotKeyRegistrationClient& client(Purpose purpose);
    // Tells of a key that could not be taken, unless it was told already; a key taken
    // or turned off is forgotten, so it is told again should it fail later. A key
    // another program grabbed is asked for again later.
    void noteRegistration(Purpose purpose, const std::optional<KeyboardShortcutDescriptor>& shortcut,
                          std::int32_t status, std::optional<HotKeyRoute> route);

    // The register steps of one key, without checking the others afterwards.
    bool takeLauncherHotKey();
    void takeFeatureHotKey(Purpose feature);
    void take(Purpose purpose);
    // Each step that changed a registration ends here.
    void retakeLostKeys();
    void registerFeatureHotKey(Purpose feature);
    void retry(Purpose purpose);
    void handleLauncherHotKey();
    void configureHotCorner();
    void installObservers();

    void registerHotKeys();
    void unregisterHotKeys();

    MainExecutor& main_;
    Environment environment_;
    bool isStarted_ = false;
    bool areHotKeysSuspended_ = false;
    std::optional<DefaultsObservationClient::Token> hotCornerSettingsObserver_;
    std::optional<DefaultsObservationClient::Token> clipboardHistorySettingsObserver_;
    std::optional<DefaultsObservationClient::Token> confettiSettingsObserver_;
    std::optional<DefaultsObservationClient::Token> callMuteSettingsObserver_;
    std::map<std::uint64_t, std::function<void()>> launcherActivationObservers_;
    std::map<Purpose, KeyboardShortcutDescriptor> reportedUnavailable_;
    // The keys whose last registration took them.
    std::set<Purpose> taken_;
    std::map<Purpose, ScopedCancellation> retries_;
    std::uint64_t nextObserverID_ = 0;
    WeakReferenceFactory<GlobalShortcutCoordinator> weakFactory_{*this};
};

} // namespace kestrovane
