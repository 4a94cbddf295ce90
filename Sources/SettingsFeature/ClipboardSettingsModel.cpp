/*
 * Keeps the Clipboard pane's preferences in memory and passes edits on to observers and storage.
 * The setters change the copy and end in notifyAndSave, which signals before it saves; reload goes
 * the other way, from the client into the copy. Work outside the preferences, such as pruning,
 * erasing and choosing applications, is left to the effects given at construction.
 */
#include "SettingsFeature/ClipboardSettingsModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane {

// The load runs before the move because preferences_ is declared ahead of client_.
ClipboardSettingsModel::ClipboardSettingsModel(ClipboardHistoryPreferencesClient client,
                                               std::function<void()> clearHistoryEffect,
                                               std::function<void()> enforceRetentionEffect,
                                               ChooseApplications chooseIgnoredApplicationsEffect)
    : preferences_(client.load()), client_(std::move(client)), clearHistoryEffect_(std::move(clearHistoryEffect)),
      enforceRetentionEffect_(std::move(enforceRetentionEffect)),
      chooseIgnoredApplicationsEffect_(std::move(chooseIgnoredApplicationsEffect)) {}

void ClipboardSettingsModel::reload() {
    assertMainThread();
    setIfChanged(preferences_, client_.load(), [this] { preferencesChanged.emit(); });
}

void ClipboardSettingsModel::setShortcutEnabled(bool isEnabled) {
    assertMainThread();
    preferences_.isShortcutEnabled = isEnabled;
    notifyAndSave();
}

void ClipboardSettingsModel::setShortcut(const KeyboardShortcutDescriptor& shortcut) {
    assertMainThread();
    preferences_.shortcut = shortcut;
    // This extra signal shows observers the new shortcut while the switch still has its old state;
    // notifyAndSave then signals the finished pair and stores it once.
    preferencesChanged.emit();
    preferences_.isShortcutEnabled = true;
    notifyAndSave();
}

void ClipboardSettingsModel::setCaptureSourceApplicationIcons(bool isEnabled) {
    assertMainThread();
    preferences_.captureSourceApplicationIcons = isEnabled;
    notifyAndSave();
}

void ClipboardSettingsModel::setRetention(ClipboardHistoryRetention retention) {
    assertMainThread();
    setRetentionWithoutPruning(retention);
    // The effect is given no period, so it comes after the new one has been set and saved.
    enforceRetentionEffect_();
}

void ClipboardSettingsModel::setRetentionWithoutPruning(ClipboardHistoryRetention retention) {
    assertMainThread();
    preferences_.retention = retention;
    notifyAndSave();
}

void ClipboardSettingsModel::addIgnoredApplications() {
    assertMainThread();
    // The chooser may answer long after this returns, so its callback holds the model weakly
    // instead of capturing this.
    chooseIgnoredApplicationsEffect_(weakFactory_.bind(&ClipboardSettingsModel::mergeIgnoredApplications));
}

void ClipboardSettingsModel::mergeIgnoredApplications(const std::vector<ClipboardIgnoredApplication>& chosen) {
    auto applications = preferences_.ignoredApplications;
    for (const auto& application : chosen) {
        // Compared against the growing list, not just the old one, so an application chosen twice
        // in one go is added once.
        const auto known = std::any_of(applications.begin(), applications.end(),
                                       [&](const auto& ignored) { return ignored.id() == application.id(); });
        if (!known) {
            applications.push_back(application);
        }
    }
    // The whole list is sorted again, not just the additions. Names that compare equal, such as
    // two differing in case alone, keep their earlier order.
    std::stable_sort(applications.begin(), applications.end(), [](const auto& lhs, const auto& rhs) {
        return text::localizedCaseInsensitiveCompare(lhs.name, rhs.name) < 0;
    });
    preferences_.ignoredApplications = std::move(applications);
    notifyAndSave();
}

void ClipboardSettingsModel::removeIgnoredApplication(const std::string& id) {
    assertMainThread();
    // An id that is not in the list removes nothing, yet observers are still told and the record
    // is still saved.
    std::erase_if(preferences_.ignoredApplications, [&id](const auto& application) { return application.id() == id; });
    notifyAndSave();
}

void ClipboardSettingsModel::clearHistory() {
    assertMainThread();
    clearHistoryEffect_();
}

void ClipboardSettingsModel::notifyAndSave() {
    preferencesChanged.emit();
    client_.save(preferences_);
}

} // namespace kestrovane
