/*
 * Keeps the file search preferences in memory and writes each edit through. The setters and list
 * edits change `preferences_` in place and end in `persistPreferences`, which tidies the lists,
 * signals, saves and notifies in that order. `reload` and `setPreferences` go the other way: they
 * replace the values without saving them.
 */
#include "SettingsFeature/FileSearchSettingsModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane {
namespace {

bool holds(const std::vector<std::string>& entries, const std::string& entry) {
    // Compares exactly, so "/home" and "/home/" count as two entries.
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// Trimmed, blanks dropped, the first of equal entries kept, order unchanged.
std::vector<std::string> normalizedEntries(const std::vector<std::string>& entries) {
    // For example, {" a ", "a", "", "b"} becomes {"a", "b"}.
    std::vector<std::string> kept;
    for (const auto& entry : entries) {
        auto trimmed = text::trimmed(entry);
        if (!trimmed.empty() && !holds(kept, trimmed)) {
            kept.push_back(std::move(trimmed));
        }
    }
    return kept;
}

} // namespace

// `load()` is called on the parameter, which `client_` then moves from, so `preferences_` has to
// be declared before `client_`: members are initialized in declaration order, not in the order
// written here.
FileSearchSettingsModel::FileSearchSettingsModel(FileSearchPreferencesClient client,
                                                 ChooseFolder chooseSearchScopeEffect,
                                                 std::function<void()> preferencesDidChange)
    : preferences_(client.load()), client_(std::move(client)),
      chooseSearchScopeEffect_(std::move(chooseSearchScopeEffect)),
      preferencesDidChange_(std::move(preferencesDidChange)) {}

void FileSearchSettingsModel::setPreferences(FileSearchPreferences preferences) {
    assertMainThread();
    setIfChanged(preferences_, std::move(preferences), [this] { preferencesChanged.emit(); });
}

void FileSearchSettingsModel::reload() {
    assertMainThread();
    setPreferences(client_.load());
}

void FileSearchSettingsModel::setEnabled(bool isEnabled) {
    assertMainThread();
    // There is no test for an unchanged value: setting the same one again still saves and
    // notifies.
    preferences_.isEnabled = isEnabled;
    persistPreferences();
}

void FileSearchSettingsModel::setIncludeHiddenFiles(bool isEnabled) {
    assertMainThread();
    preferences_.includeHiddenFiles = isEnabled;
    persistPreferences();
}

void FileSearchSettingsModel::setUseIgnoreFiles(bool isEnabled) {
    assertMainThread();
    preferences_.useIgnoreFiles = isEnabled;
    persistPreferences();
}

void FileSearchSettingsModel::addSearchScope() {
    assertMainThread();
    chooseSearchScopeEffect_(weakFactory_.bind(&FileSearchSettingsModel::addChosenScope));
}

void FileSearchSettingsModel::addChosenScope(const std::optional<std::string>& path) {
    // No path or a scope already listed ends here, without a save or a signal.
    if (!path || holds(preferences_.searchScopes, *path)) {
        return;
    }
    preferences_.searchScopes.push_back(*path);
    persistPreferences();
}

void FileSearchSettingsModel::removeSearchScope(const std::string& path) {
    assertMainThread();
    // Works on a copy so that a removal that would leave no scope can be dropped whole: taking
    // "/a" from {"/a"} changes nothing.
    auto remaining = preferences_.searchScopes;
    std::erase(remaining, path);
    if (remaining.empty()) {
        return;
    }
    preferences_.searchScopes = std::move(remaining);
    persistPreferences();
}

void FileSearchSettingsModel::resetSearchScopes() {
    assertMainThread();
    preferences_.searchScopes = FileSearchPreferenceDefaults::searchScopes();
    persistPreferences();
}

void FileSearchSettingsModel::addIgnorePattern(const std::string& text) {
    assertMainThread();
    // Trimmed before the duplicate test because stored patterns are trimmed: " *.tmp " must match
    // a stored "*.tmp".
    auto pattern = text::trimmed(text);
    if (pattern.empty() || holds(preferences_.ignorePatterns, pattern)) {
        return;
    }
    preferences_.ignorePatterns.push_back(std::move(pattern));
    persistPreferences();
}

void FileSearchSettingsModel::removeIgnorePattern(const std::string& pattern) {
    assertMainThread();
    // Unlike the search scopes, this list may become empty.
    std::erase(preferences_.ignorePatterns, pattern);
    persistPreferences();
}

void FileSearchSettingsModel::resetIgnorePatterns() {
    assertMainThread();
    // Replaces the whole list, so patterns the user added go too unless they are among the
    // defaults.
    preferences_.ignorePatterns = FileSearchPreferenceDefaults::ignorePatterns();
    persistPreferences();
}

void FileSearchSettingsModel::persistPreferences() {
    // Runs before the signal and the save, so listeners and the store get the same tidied lists.
    preferences_.searchScopes = normalizedEntries(preferences_.searchScopes);
    preferences_.ignorePatterns = normalizedEntries(preferences_.ignorePatterns);
    preferencesChanged.emit();
    // Saved before the callback, so code it runs can load the new values. `preferencesDidChange_`
    // must hold a function, since calling an empty `std::function` throws.
    client_.save(preferences_);
    preferencesDidChange_();
}

} // namespace kestrovane
