#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "OnboardingFeature/ShortcutSetupClient.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// The guided Ctrl+Space setup: frees the key from the desktop, registers it for the
// launcher and confirms the first press. Three generations keep late events out: the
// session (start/stop), the inspection revision and the guidance revision. Every
// operation but `start()` and `stop()` does nothing while not started. Main thread only.
class ShortcutSetupModel {
public:
    static constexpr std::string_view keyboardSettingsError = "Open your desktop’s Settings, then choose Keyboard.";
    // Where the desktop has no keyboard settings the setup can open.
    static constexpr std::string_view unguidedKeyboardSettingsError =
        "Your desktop has no keyboard settings Kestrovane can open. Open them from your desktop’s menu.";
    // Where accessibility could neither be switched on nor its settings opened.
    static constexpr std::string_view accessibilitySettingsError =
        "Kestrovane could not turn on accessibility or open its settings; turn it on in your desktop’s Settings.";

    // Calls nothing on the client.
    ShortcutSetupModel(ShortcutSetupClient client, std::function<void()> onComplete);
    ShortcutSetupModel(const ShortcutSetupModel&) = delete;
    ShortcutSetupModel& operator=(const ShortcutSetupModel&) = delete;
    ~ShortcutSetupModel();

    [[nodiscard]] const ShortcutSetupStage& stage() const { return stage_; }
    [[nodiscard]] const std::optional<std::string>& settingsError() const { return settingsError_; }
    [[nodiscard]] bool isPointingAtSettings() const { return isPointingAtSettings_; }
    [[nodiscard]] bool isStarted() const { return isStarted_; }
    // The desktop's own shortcut where the client can make one.
    [[nodiscard]] ShortcutSetupRoute route() const;
    // Whether the desktop has keyboard settings the setup may send the user to.
    [[nodiscard]] bool hasKeyboardSettings() const { return client_.hasKeyboardSettings; }
    // Fires when the stage, the error or the pointing flag changes.
    [[nodiscard]] Signal<>& changed() { return changed_; }

    // Begins a life cycle on the introduction page and observes the launcher key and
    // the application's return; inspects nothing.
    void start();
    // "Set up keyboard shortcut", "Show Settings" and the other instruction buttons. Where
    // the desktop runs the launcher's shortcut itself, "Set up keyboard shortcut" makes it;
    // where its Settings cannot be read, it checks the key and takes it, and the other
    // buttons open the desktop's keyboard settings without a guide.
    void showSystemSettings();
    // "Enable guided setup".
    void enableGuidedSetup();
    // "I’m done — check shortcut" and "Check again". An error of the instructions no
    // longer applies once the key is checked: it goes.
    void check();
    // Ends the life cycle; the stage and the error stay as they are.
    void stop();

private:
    void handleActivation(std::int64_t session);
    void handleReturnToApp(std::int64_t session);
    [[nodiscard]] bool admitsCheck() const;
    void inspect();
    void showKeyboardShortcuts();
    void handleInspection(std::int64_t revision, const ShortcutHolding& holding);
    void guideToRelease(const ShortcutHolding& holding);
    void registerShortcut();
    void bindOnDesktop();
    void handleGuidance(std::int64_t session, std::int64_t guidanceRevision, const ShortcutSettingsGuidance& guidance);
    void followHolder(const ShortcutSettingsGuidance& guidance);
    void startGuidance();
    void stopGuidance();
    void cancelRefresh();
    void setStage(ShortcutSetupStage stage);
    void setSettingsError(std::optional<std::string> error);
    void setPointing(bool isPointing);

    ShortcutSetupStage stage_ = ShortcutSetupStage::Introduction{};
    std::optional<std::string> settingsError_;
    bool isPointingAtSettings_ = false;
    ShortcutSetupClient client_;
    std::function<void()> onComplete_;
    std::optional<CancellationToken> refreshTask_;
    ShortcutSetupClient::Cancel cancelActivationObservation_;
    ShortcutSetupClient::Cancel cancelReturnObservation_;
    ShortcutSetupClient::Cancel cancelGuidanceObservation_;
    std::int64_t session_ = 0;
    std::int64_t revision_ = 0;
    std::int64_t guidanceRevision_ = 0;
    bool isStarted_ = false;
    Signal<> changed_;
    WeakReferenceFactory<ShortcutSetupModel> weakFactory_{*this};
};

} // namespace kestrovane
