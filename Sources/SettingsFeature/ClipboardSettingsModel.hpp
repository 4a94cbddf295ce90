#pragma once

#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kestrovane {

// The Clipboard pane's preferences. Every edit saves the whole record at once and
// notifies, changed or not. Main thread only.
class ClipboardSettingsModel {
public:
    using ChooseApplications = std::function<void(OnceCallable<void(std::vector<ClipboardIgnoredApplication>)>)>;

    ClipboardSettingsModel(ClipboardHistoryPreferencesClient client, std::function<void()> clearHistoryEffect,
                           std::function<void()> enforceRetentionEffect,
                           ChooseApplications chooseIgnoredApplicationsEffect);

    [[nodiscard]] const ClipboardHistoryPreferences& preferences() const { return preferences_; }
    Signal<> preferencesChanged;

    void reload();
    void setShortcutEnabled(bool isEnabled);
    // Also switches the hot key on.
    void setShortcut(const KeyboardShortcutDescriptor& shortcut);
    void setCaptureSourceApplicationIcons(bool isEnabled);
    // Saves, then prunes the history to the new period.
    void setRetention(ClipboardHistoryRetention retention);
    // Saves without pruning, for a slider that is still being dragged: passing
    // over a shorter period on the way must not delete anything. The drag ends
    // with setRetention.
    void setRetentionWithoutPruning(ClipboardHistoryRetention retention);
    // Adds the chosen applications not ignored yet, sorts the list by name and saves;
    // a cancelled chooser still sorts and saves.
    void addIgnoredApplications();
    void removeIgnoredApplication(const std::string& id);
    // Erases the history; the pane asks the user first.
    void clearHistory();

private:
    void notifyAndSave();
    void mergeIgnoredApplications(const std::vector<ClipboardIgnoredApplication>& chosen);

    ClipboardHistoryPreferences preferences_;
    ClipboardHistoryPreferencesClient client_;
    std::function<void()> clearHistoryEffect_;
    std::function<void()> enforceRetentionEffect_;
    ChooseApplications chooseIgnoredApplicationsEffect_;
    WeakReferenceFactory<ClipboardSettingsModel> weakFactory_{*this};
};

} // namespace kestrovane
