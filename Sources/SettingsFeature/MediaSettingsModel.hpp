#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "MediaFeature/MediaKeyForwardingClients.hpp"
#include "SettingsFeature/SettingsClients.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The media-key part of the Audio pane. Every accepted edit is normalised (no
// two custom players with one id; the selection names an available player),
// saved and applied to the running forwarding at once. Main thread only.
class MediaSettingsModel {
public:
    MediaSettingsModel(MediaKeyForwardingPreferencesClient client, SettingsMediaClient mediaClient,
                       MediaKeyForwardingRuntimeClient runtime);

    [[nodiscard]] const MediaKeyForwardingPreferences& preferences() const { return preferences_; }
    [[nodiscard]] MediaKeyForwardingAccessibilityStatus accessibilityStatus() const { return accessibilityStatus_; }
    Signal<> preferencesChanged;
    Signal<> accessibilityStatusChanged;

    // The built-in players, then the custom ones not among them.
    [[nodiscard]] std::vector<MediaKeyForwardingApplication> availableApplications() const;

    // Re-reads both and normalises; saves and applies nothing.
    void reload();
    void setEnabled(bool isEnabled);
    // Ignores an id no available player has.
    void selectApplication(const std::string& bundleIdentifier);
    // Asks the chooser; a player already available is not added.
    void addApplication();
    // Only custom players can be removed.
    void removeApplication(const MediaKeyForwardingApplication& application);
    void requestAccessibilityPermission();
    void openAccessibilitySettings();

private:
    void normalizePreferences();
    void normalizeSaveAndApply();
    void add(const std::optional<MediaKeyForwardingApplication>& chosen);
    void setAccessibilityStatus(MediaKeyForwardingAccessibilityStatus status);

    MediaKeyForwardingPreferences preferences_;
    MediaKeyForwardingAccessibilityStatus accessibilityStatus_;
    MediaKeyForwardingPreferencesClient client_;
    SettingsMediaClient mediaClient_;
    MediaKeyForwardingRuntimeClient runtime_;
    WeakReferenceFactory<MediaSettingsModel> weakFactory_{*this};
};

} // namespace kestrovane
