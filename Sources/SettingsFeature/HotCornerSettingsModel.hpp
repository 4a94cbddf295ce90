#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "SettingsFeature/HotCornerPreferencesClient.hpp"
#include "SettingsFeature/SettingsClients.hpp"

#include <string>
#include <vector>

namespace kestrovane {

// The Hot Corners pane: the helper switch, the corner, what the corner opens, and
// the commands it may open. Every edit saves the whole record and notifies,
// changed or not. Main thread only.
class HotCornerSettingsModel {
public:
    HotCornerSettingsModel(HotCornerPreferencesClient client, HotCornerCommandCatalogClient commandCatalog);

    [[nodiscard]] const HotCornerPreferences& preferences() const { return preferences_; }
    [[nodiscard]] const std::vector<HotCornerCommandOption>& commandOptions() const { return commandOptions_; }
    Signal<> preferencesChanged;
    Signal<> commandOptionsChanged;

    // Observers hear only of what differs.
    void reload();
    void setHelperEnabled(bool isEnabled);
    void setSelectedCorner(HotCornerPosition corner);
    // A command target keeps its id, else takes the first offered command's.
    void setActivationKind(HotCornerActivationTarget::Kind kind);
    // Ignores an id that is not offered.
    void selectCommand(const std::string& id);

    // "Last screen", "Home", the command's title, or "Unavailable command".
    [[nodiscard]] std::string targetDescription() const;
    // What the helper will do, as the pane's status row reads it.
    [[nodiscard]] std::string statusText() const;

private:
    void notifyAndSave();

    HotCornerPreferences preferences_;
    std::vector<HotCornerCommandOption> commandOptions_;
    HotCornerPreferencesClient client_;
    HotCornerCommandCatalogClient commandCatalog_;
};

} // namespace kestrovane
