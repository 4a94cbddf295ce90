/*
 * Holds the editable hot corner record and the commands on offer, and turns them into the texts
 * the pane shows. An accepted edit changes preferences_ in place and ends in notifyAndSave();
 * reload() instead replaces both values from the clients and saves nothing. The texts are computed
 * from the current state on each call, so they need reading again after either signal.
 */
#include "SettingsFeature/HotCornerSettingsModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <algorithm>

namespace kestrovane {

// The members are initialised in the order the class declares them, so load() and options() run on
// the parameters before these are moved from. Declaring client_ or commandCatalog_ earlier would
// break that.
HotCornerSettingsModel::HotCornerSettingsModel(HotCornerPreferencesClient client,
                                               HotCornerCommandCatalogClient commandCatalog)
    : preferences_(client.load()), commandOptions_(commandCatalog.options()), client_(std::move(client)),
      commandCatalog_(std::move(commandCatalog)) {}

void HotCornerSettingsModel::reload() {
    assertMainThread();
    setIfChanged(preferences_, client_.load(), [this] { preferencesChanged.emit(); });
    setIfChanged(commandOptions_, commandCatalog_.options(), [this] { commandOptionsChanged.emit(); });
}

void HotCornerSettingsModel::setHelperEnabled(bool isEnabled) {
    assertMainThread();
    preferences_.isHelperEnabled = isEnabled;
    notifyAndSave();
}

void HotCornerSettingsModel::setSelectedCorner(HotCornerPosition corner) {
    assertMainThread();
    preferences_.selectedCorner = corner;
    notifyAndSave();
}

void HotCornerSettingsModel::setActivationKind(HotCornerActivationTarget::Kind kind) {
    assertMainThread();
    using Kind = HotCornerActivationTarget::Kind;
    auto commandID = preferences_.activationTarget.commandID;
    // The current id survives only when the target is already a command with one. With "a" and "b"
    // offered, going from home to command picks "a", while choosing command again on "b" keeps
    // "b". With nothing offered the id stays absent and statusText() asks for a command.
    if (preferences_.activationTarget.kind != Kind::command || !commandID) {
        commandID = commandOptions_.empty() ? std::nullopt : std::optional(commandOptions_.front().id);
    }
    // Switching to home or the last screen discards the id, so a later return to command starts
    // from the first option again.
    preferences_.activationTarget = HotCornerActivationTarget::of(kind, std::move(commandID));
    notifyAndSave();
}

void HotCornerSettingsModel::selectCommand(const std::string& id) {
    assertMainThread();
    const auto offered = std::any_of(commandOptions_.begin(), commandOptions_.end(),
                                     [&id](const HotCornerCommandOption& option) { return option.id == id; });
    if (!offered) {
        return;
    }
    preferences_.activationTarget = HotCornerActivationTarget::command(id);
    notifyAndSave();
}

std::string HotCornerSettingsModel::targetDescription() const {
    assertMainThread();
    const auto& target = preferences_.activationTarget;
    switch (target.kind) {
    case HotCornerActivationTarget::Kind::lastScreen:
        return "Last screen";
    case HotCornerActivationTarget::Kind::home:
        return "Home";
    case HotCornerActivationTarget::Kind::command:
        break;
    }
    // An absent id equals no option's id, so it ends as unavailable too, as does a saved command
    // missing from the current options.
    const auto option = std::find_if(commandOptions_.begin(), commandOptions_.end(),
                                     [&target](const auto& option) { return option.id == target.commandID; });
    return option != commandOptions_.end() ? option->title : "Unavailable command";
}

// The early returns mirror the conditions of HotCornerPreferences::isActive(), in the order a user
// would fix them. Past them, a top left corner set to home reads "Active in Top Left · Home".
std::string HotCornerSettingsModel::statusText() const {
    assertMainThread();
    if (!preferences_.isHelperEnabled) {
        return "Helper off";
    }
    if (preferences_.selectedCorner == HotCornerPosition::none) {
        return "Choose a corner";
    }
    const auto& target = preferences_.activationTarget;
    if (target.kind == HotCornerActivationTarget::Kind::command && (!target.commandID || target.commandID->empty())) {
        return "Choose a command";
    }
    return "Active in " + std::string(title(preferences_.selectedCorner)) + " · " + targetDescription();
}

// Observers run before the save, so during the signal the new values are in preferences() and not
// yet written by this call.
void HotCornerSettingsModel::notifyAndSave() {
    preferencesChanged.emit();
    client_.save(preferences_);
}

} // namespace kestrovane
