/*
 * Holds the state behind the settings window and passes the user's changes on to the store, the
 * login item and the workspace. The constructor hands each feature's clients to a section model
 * and loads the first snapshot; after that, reloadSnapshot() is the common path by which store
 * changes come back. It replaces the snapshot and then refills three maps, keyed by extension id,
 * from which the getters answer without asking the store. Changes are announced through signals,
 * and handlers may call back into the model, so the code avoids keeping references across them.
 */
#include "SettingsFeature/SettingsModel.hpp"

#include <utility>

#include "KestrovaneShared/Async/MainThread.hpp"

#include <exception>
#include <set>

namespace kestrovane {
namespace {

// Keeps the entries of the listed extensions; observers hear only of a drop.
template <typename Map, typename Notify> void keepOnly(Map& map, const std::set<std::string>& ids, Notify&& notify) {
    // The filter works on a copy so that the old and new maps can be compared. With entries a and
    // b and the ids b and c, only b remains; c is not added here.
    auto kept = map;
    std::erase_if(kept, [&ids](const auto& entry) { return !ids.contains(entry.first); });
    setIfChanged(map, std::move(kept), std::forward<Notify>(notify));
}

} // namespace

// Members are initialised in the order of their declaration, not of this list. index_ and store_
// must therefore be declared before the section models that copy closures out of them. Those
// closures are copied, not moved, because the model goes on using both clients itself.
SettingsModel::SettingsModel(SettingsModelDependencies dependencies)
    : index_(std::move(dependencies.index)), workspace_(std::move(dependencies.workspace)),
      store_(std::move(dependencies.store)), lifecycle_(std::move(dependencies.lifecycle)),
      updates_(std::move(dependencies.updates)),
      extensionImport_(store_.importExtension, std::move(dependencies.picker.chooseExtensionDirectory)),
      calculator_(std::move(dependencies.preferences.calculator), index_.calculatorPreferencesDidChange),
      calendar_(std::move(dependencies.preferences.calendar), std::move(dependencies.calendar),
                std::move(dependencies.applicationCatalog), index_.refresh),
      clipboard_(std::move(dependencies.preferences.clipboard), std::move(dependencies.clipboard.clearHistory),
                 std::move(dependencies.clipboard.enforceRetention),
                 std::move(dependencies.picker.chooseIgnoredApplications)),
      confetti_(std::move(dependencies.preferences.confetti)),
      fileSearch_(std::move(dependencies.preferences.fileSearch), std::move(dependencies.picker.chooseSearchScope),
                  index_.fileSearchPreferencesDidChange),
      hotCorners_(std::move(dependencies.preferences.hotCorners), std::move(dependencies.hotCornerCommands)),
      media_(std::move(dependencies.preferences.media), std::move(dependencies.media),
             std::move(dependencies.mediaRuntime)),
      calls_(std::move(dependencies.callMutePreferences), std::move(dependencies.callMute)) {
    // The first values are assigned directly, without a signal, since nobody can be connected to
    // the model during its construction.
    snapshot_ = lifecycle_.loadSnapshot();
    loginItem_ = lifecycle_.loadLoginItem();
    syncStoreExtensions(snapshot_.installedStoreExtensions);
    extensionImport_.setDidFinish(weakFactory_.bind(&SettingsModel::reloadSnapshot));
    // Observing is optional: calling an empty std::function would throw. The connection is kept in
    // a member because observing stops with it.
    if (store_.observeChanges) {
        storeChanges_ = store_.observeChanges(weakFactory_.bind(&SettingsModel::reloadSnapshot));
    }
}

// The calendar comes last and takes the completion with it, so the caller cannot hear of the end
// before the other sections, the snapshot and the login item have been read again.
void SettingsModel::reload(OnceCallable<void()> completion) {
    assertMainThread();
    calculator_.reload();
    clipboard_.reload();
    confetti_.reload();
    fileSearch_.reload();
    hotCorners_.reload();
    media_.reload();
    calls_.reload();
    setFolderFailure(std::nullopt);
    reloadSnapshot();
    setLoginItem(lifecycle_.loadLoginItem());
    calendar_.reload(std::move(completion));
}

// The order matters: the store first reads what it holds, then the index is refreshed, and the
// snapshot is loaded last so that it shows the result of both calls. A client without a store
// reload skips the first step.
void SettingsModel::refreshIndex() {
    assertMainThread();
    if (store_.reload) {
        store_.reload();
    }
    index_.refresh();
    reloadSnapshot();
}

// The request is stored before the signal, so a handler can take it at once. If nobody is
// listening it waits for takeRequestedPage(), and a newer request replaces a waiting one.
void SettingsModel::requestPage(SettingsPageRequest page) {
    requestedPage_ = std::move(page);
    pageRequested.emit();
}

// Taking empties the slot, so a request is served once and a second call gets none.
std::optional<SettingsPageRequest> SettingsModel::takeRequestedPage() {
    return std::exchange(requestedPage_, std::nullopt);
}

// Handlers of snapshotChanged run before the extension maps are refilled. For an extension that
// has just appeared, the getters still give their answers for an unknown id at that moment.
void SettingsModel::reloadSnapshot() {
    assertMainThread();
    setSnapshot(lifecycle_.loadSnapshot());
    // This is a copy on purpose: the sync emits signals while it walks the list, and a handler
    // that reloads would replace snapshot_ and with it the list being walked.
    const auto extensions = snapshot_.installedStoreExtensions;
    syncStoreExtensions(extensions);
}

// Entries of extensions no longer listed go first, then each listed one is read from the store
// again. The signals in the loop fire even when the values are the same, so two extensions cause
// at least six.
void SettingsModel::syncStoreExtensions(const std::vector<StoreInstalledExtension>& extensions) {
    assertMainThread();
    std::set<std::string> ids;
    for (const auto& extension : extensions) {
        ids.insert(extension.id);
    }
    keepOnly(preferencesByExtensionID_, ids, [this] { preferencesByExtensionIDChanged.emit(); });
    keepOnly(preferenceValuesByExtensionID_, ids, [this] { preferenceValuesByExtensionIDChanged.emit(); });
    keepOnly(commandEnabledByExtensionID_, ids, [this] { commandEnabledByExtensionIDChanged.emit(); });
    for (const auto& extension : extensions) {
        preferencesByExtensionID_[extension.id] = store_.preferences(extension);
        preferencesByExtensionIDChanged.emit();
        preferenceValuesByExtensionID_[extension.id] = store_.preferenceValues(extension);
        preferenceValuesByExtensionIDChanged.emit();
        // The first command of a name decides; the store is not asked about the others.
        CommandFlags flags;
        for (const auto& command : extension.commands) {
            if (!flags.contains(command.name)) {
                flags.emplace(command.name, store_.isCommandEnabled(extension, command));
            }
        }
        // The flags are built apart and replace the old ones whole, so a command the extension no
        // longer has loses its flag.
        commandEnabledByExtensionID_[extension.id] = std::move(flags);
        commandEnabledByExtensionIDChanged.emit();
    }
}

std::vector<StoreExtensionPreference> SettingsModel::preferences(const StoreInstalledExtension& extension) const {
    assertMainThread();
    const auto entry = preferencesByExtensionID_.find(extension.id);
    return entry != preferencesByExtensionID_.end() ? entry->second : std::vector<StoreExtensionPreference>{};
}

// The fallback serves both an unknown extension and a name without a value. A value stored as
// empty text is a value and is returned as such.
std::string SettingsModel::preferenceValue(const std::string& name, const StoreInstalledExtension& extension,
                                           const std::string& fallback) const {
    assertMainThread();
    const auto entry = preferenceValuesByExtensionID_.find(extension.id);
    if (entry == preferenceValuesByExtensionID_.end()) {
        return fallback;
    }
    const auto value = entry->second.find(name);
    return value != entry->second.end() ? value->second : fallback;
}

// The new value shows at once and is taken back if the store refuses it. Changing "dark" to
// "light" and failing restores "dark"; a name that had no value is erased again, so
// preferenceValue() returns to its fallback.
void SettingsModel::savePreferenceValues(const std::string& value, const std::string& name,
                                         const StoreInstalledExtension& extension) {
    assertMainThread();
    auto& values = preferenceValuesByExtensionID_[extension.id];
    const auto stored = values.find(name);
    // The old value is copied because the assignment below overwrites it, and a handler may change
    // the map before it is needed.
    const auto previous = stored != values.end() ? std::optional(stored->second) : std::nullopt;
    values[name] = value;
    preferenceValuesByExtensionIDChanged.emit();

    if (store_.savePreferenceValues({{name, value}}, extension)) {
        setIfChanged(storePreferenceError_, std::nullopt, [this] { storePreferenceErrorChanged.emit(); });
        reloadSnapshot();
        return;
    }
    // The entry is looked up again, since a handler or the store's call may have led to a reload
    // that dropped the extension. Then there is nothing to restore, but the error is still
    // reported.
    if (const auto entry = preferenceValuesByExtensionID_.find(extension.id);
        entry != preferenceValuesByExtensionID_.end()) {
        if (previous) {
            entry->second[name] = *previous;
        } else {
            entry->second.erase(name);
        }
        preferenceValuesByExtensionIDChanged.emit();
    }
    setIfChanged(storePreferenceError_, std::optional<std::string>(preferenceNotSavedMessage),
                 [this] { storePreferenceErrorChanged.emit(); });
}

// An unknown extension or command counts as disabled.
bool SettingsModel::isCommandEnabled(const StoreExtensionCommand& command,
                                     const StoreInstalledExtension& extension) const {
    assertMainThread();
    const auto entry = commandEnabledByExtensionID_.find(extension.id);
    if (entry == commandEnabledByExtensionID_.end()) {
        return false;
    }
    const auto flag = entry->second.find(command.name);
    return flag != entry->second.end() && flag->second;
}

// Unlike a preference value, the flag changes only after the store has accepted it. On failure the
// old flag stays and the message is kept for the user.
void SettingsModel::setCommandEnabled(bool isEnabled, const StoreExtensionCommand& command,
                                      const StoreInstalledExtension& extension) {
    assertMainThread();
    if (auto failure = store_.setCommandEnabled(isEnabled, extension, command)) {
        setIfChanged(commandEnablementError_, std::move(failure), [this] { commandEnablementErrorChanged.emit(); });
        return;
    }
    commandEnabledByExtensionID_[extension.id][command.name] = isEnabled;
    commandEnabledByExtensionIDChanged.emit();
    setIfChanged(commandEnablementError_, std::nullopt, [this] { commandEnablementErrorChanged.emit(); });
    reloadSnapshot();
}

// The entries are dropped without waiting for the reload. Should the snapshot still list the
// extension afterwards, the sync reads them back from the store.
void SettingsModel::removeStoreExtension(const StoreInstalledExtension& extension) {
    assertMainThread();
    store_.remove(extension);
    dropExtensionEntries(extension.id);
    reloadSnapshot();
}

// An error of the login item is not touched here; it goes with the next attempt to switch it.
void SettingsModel::clearStoreErrors() {
    assertMainThread();
    setIfChanged(commandEnablementError_, std::nullopt, [this] { commandEnablementErrorChanged.emit(); });
    setIfChanged(storePreferenceError_, std::nullopt, [this] { storePreferenceErrorChanged.emit(); });
    setFolderFailure(std::nullopt);
}

// All three signals fire even if the id had no entries, unlike the filtering in keepOnly().
void SettingsModel::dropExtensionEntries(const std::string& id) {
    preferencesByExtensionID_.erase(id);
    preferencesByExtensionIDChanged.emit();
    preferenceValuesByExtensionID_.erase(id);
    preferenceValuesByExtensionIDChanged.emit();
    commandEnabledByExtensionID_.erase(id);
    commandEnabledByExtensionIDChanged.emit();
}

void SettingsModel::setLoginItemEnabled(bool isEnabled) {
    assertMainThread();
    // An error from an earlier attempt goes first, so it cannot outlast an attempt that succeeds.
    setIfChanged(loginItemError_, std::nullopt, [this] { loginItemErrorChanged.emit(); });
    try {
        lifecycle_.setLoginItemEnabled(isEnabled);
    } catch (const std::exception& error) {
        setIfChanged(loginItemError_, std::optional<std::string>(error.what()),
                     [this] { loginItemErrorChanged.emit(); });
    }
    // The state is read back after success and failure alike, so the model shows what the system
    // reports and not what was asked for.
    setLoginItem(lifecycle_.loadLoginItem());
}

void SettingsModel::resetOnboarding() {
    assertMainThread();
    lifecycle_.resetOnboarding();
}

void SettingsModel::showShortcutSetup() {
    assertMainThread();
    lifecycle_.showShortcutSetup();
}

void SettingsModel::openExtensionsDirectory() {
    assertMainThread();
    workspace_.openExtensionsDirectory(folderAnswer(SettingsFolderFailure::Folder::extensions));
}

void SettingsModel::openImportsDirectory() {
    assertMainThread();
    workspace_.openImportsDirectory(folderAnswer(SettingsFolderFailure::Folder::imports));
}

void SettingsModel::openImportDirectory(const StoreInstalledExtension& extension) {
    assertMainThread();
    workspace_.openImportDirectory(extension, folderAnswer(SettingsFolderFailure::Folder::importBuild));
}

// Asking for the answer already clears the last failure, and as an argument it is evaluated before
// the folder is opened. An answer without a failure therefore has nothing left to do. The folder
// is captured so that the message can name which of the three did not open.
SettingsWorkspaceClient::Answer SettingsModel::folderAnswer(SettingsFolderFailure::Folder folder) {
    setFolderFailure(std::nullopt);
    return weakFactory_.bind([folder](SettingsModel& self, std::optional<std::string> failure) {
        if (failure) {
            self.setFolderFailure(SettingsFolderFailure{.folder = folder, .reason = std::move(*failure)});
        }
    });
}

void SettingsModel::setFolderFailure(std::optional<SettingsFolderFailure> failure) {
    setIfChanged(folderFailure_, std::move(failure), [this] { folderFailureChanged.emit(); });
}

// A shortcut that is switched off becomes none, though its preferences still hold it. With
// confetti off and call muting on, confetti is empty and callMute carries its shortcut. The
// clipboard's preferences make that decision themselves.
GlobalHotKeyShortcuts SettingsModel::globalHotKeyShortcuts() const {
    const auto whileOn = [](const auto& preferences) {
        return preferences.isShortcutEnabled ? std::optional(preferences.shortcut) : std::nullopt;
    };
    return {.clipboardHistory = clipboard_.preferences().activeShortcut(),
            .confetti = whileOn(confetti_.preferences()),
            .callMute = whileOn(calls_.preferences())};
}

// The hot-key status texts are written into the current snapshot only. The next reloadSnapshot()
// replaces the whole snapshot, so from then on the text is the one loadSnapshot delivers. The
// signal fires even for an unchanged text.
void SettingsModel::updateHotKeyStatus(const std::string& text) {
    assertMainThread();
    snapshot_.hotKeyStatus = text;
    snapshotChanged.emit();
}

void SettingsModel::updateClipboardHotKeyStatus(const std::string& text) {
    assertMainThread();
    snapshot_.clipboardHotKeyStatus = text;
    snapshotChanged.emit();
}

void SettingsModel::updateConfettiHotKeyStatus(const std::string& text) {
    assertMainThread();
    snapshot_.confettiHotKeyStatus = text;
    snapshotChanged.emit();
}

void SettingsModel::updateCallMuteHotKeyStatus(const std::string& text) {
    assertMainThread();
    snapshot_.callMuteHotKeyStatus = text;
    snapshotChanged.emit();
}

// Nothing is compared, so each load is announced, even when the snapshot is equal to the last.
void SettingsModel::setSnapshot(SettingsSnapshot snapshot) {
    snapshot_ = std::move(snapshot);
    snapshotChanged.emit();
}

// Here equal values stay silent, so a reload that finds the login item as it was disturbs no
// observer.
void SettingsModel::setLoginItem(SettingsLoginItemSnapshot loginItem) {
    setIfChanged(loginItem_, std::move(loginItem), [this] { loginItemChanged.emit(); });
}

} // namespace kestrovane
