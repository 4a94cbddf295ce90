/*
 * Edits the media key forwarding preferences and tracks the accessibility status that the runtime
 * reports. An accepted edit changes preferences_ and passes through normalizeSaveAndApply(), which
 * repairs the record, notifies, saves and hands it to the runtime in that order. Construction and
 * reload() stop after the repair, so what they correct stays in memory until the next edit. Adding
 * a player is split in two: addApplication() opens the chooser and add() takes its answer.
 */
#include "SettingsFeature/MediaSettingsModel.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <algorithm>
#include <set>

namespace kestrovane {
namespace {

bool hasBundleIdentifier(const std::vector<MediaKeyForwardingApplication>& applications,
                         const std::string& bundleIdentifier) {
    return std::any_of(applications.begin(), applications.end(),
                       [&](const auto& application) { return application.bundleIdentifier == bundleIdentifier; });
}

std::optional<std::string> firstBundleIdentifier(const std::vector<MediaKeyForwardingApplication>& applications) {
    return applications.empty() ? std::nullopt : std::optional(applications.front().bundleIdentifier);
}

} // namespace

MediaSettingsModel::MediaSettingsModel(MediaKeyForwardingPreferencesClient client, SettingsMediaClient mediaClient,
                                       MediaKeyForwardingRuntimeClient runtime)
    : preferences_(client.load()), accessibilityStatus_(runtime.accessibilityStatus()), client_(std::move(client)),
      mediaClient_(std::move(mediaClient)), runtime_(std::move(runtime)) {
    // Runs in the body because it needs mediaClient_, which the initialiser list has filled by
    // now; the clients are called there before being moved from.
    normalizePreferences();
}

std::vector<MediaKeyForwardingApplication> MediaSettingsModel::availableApplications() const {
    assertMainThread();
    auto applications = mediaClient_.builtInApplications();
    for (const auto& custom : preferences_.customApplications) {
        // Whole records are compared, so a custom player sharing a built-in's id but differing
        // elsewhere is still listed.
        if (std::find(applications.begin(), applications.end(), custom) == applications.end()) {
            applications.push_back(custom);
        }
    }
    return applications;
}

void MediaSettingsModel::reload() {
    assertMainThread();
    setIfChanged(preferences_, client_.load(), [this] { preferencesChanged.emit(); });
    setAccessibilityStatus(runtime_.accessibilityStatus());
    // Emits preferencesChanged even when nothing differed, so a reload notifies at least once.
    normalizePreferences();
}

void MediaSettingsModel::setEnabled(bool isEnabled) {
    assertMainThread();
    preferences_.isEnabled = isEnabled;
    normalizeSaveAndApply();
}

void MediaSettingsModel::selectApplication(const std::string& bundleIdentifier) {
    assertMainThread();
    if (!hasBundleIdentifier(availableApplications(), bundleIdentifier)) {
        return;
    }
    preferences_.selectedApplicationBundleIdentifier = bundleIdentifier;
    normalizeSaveAndApply();
}

void MediaSettingsModel::addApplication() {
    assertMainThread();
    // The answer comes back to add() through the weak factory instead of a raw pointer to this
    // model.
    mediaClient_.chooseApplication(weakFactory_.bind(&MediaSettingsModel::add));
}

void MediaSettingsModel::add(const std::optional<MediaKeyForwardingApplication>& chosen) {
    if (!chosen) {
        return;
    }
    const auto available = availableApplications();
    // Compares whole records. A choice that differs from a custom player but shares its id gets
    // past this, and normalising then drops it because the earlier entry wins.
    if (std::find(available.begin(), available.end(), *chosen) != available.end()) {
        return;
    }
    preferences_.customApplications.push_back(*chosen);
    // An existing selection is left alone; a new player is selected only when none was.
    if (!preferences_.selectedApplicationBundleIdentifier ||
        preferences_.selectedApplicationBundleIdentifier->empty()) {
        preferences_.selectedApplicationBundleIdentifier = chosen->bundleIdentifier;
    }
    normalizeSaveAndApply();
}

void MediaSettingsModel::removeApplication(const MediaKeyForwardingApplication& application) {
    assertMainThread();
    auto& custom = preferences_.customApplications;
    if (std::find(custom.begin(), custom.end(), application) == custom.end()) {
        return;
    }
    std::erase(custom, application);
    if (preferences_.selectedApplicationBundleIdentifier == application.bundleIdentifier) {
        // Looked up after the erase, so the removed player can't be chosen as its own replacement.
        // With no players left the selection becomes empty.
        preferences_.selectedApplicationBundleIdentifier = firstBundleIdentifier(availableApplications());
    }
    normalizeSaveAndApply();
}

void MediaSettingsModel::requestAccessibilityPermission() {
    assertMainThread();
    setAccessibilityStatus(runtime_.requestAccessibilityPermission());
}

void MediaSettingsModel::openAccessibilitySettings() {
    assertMainThread();
    runtime_.openAccessibilitySettings();
}

// Restores the rules the record must keep, then notifies unconditionally. Duplicates go first
// because the selection is checked against the list that remains.
void MediaSettingsModel::normalizePreferences() {
    std::set<std::string> seen;
    // insert() reports false for an id already seen, so the first of each id stays: ids a, b, a
    // become a, b. The set is captured by reference so that copies of the predicate share it.
    std::erase_if(preferences_.customApplications,
                  [&seen](const auto& application) { return !seen.insert(application.bundleIdentifier).second; });
    const auto available = availableApplications();
    const auto& selection = preferences_.selectedApplicationBundleIdentifier;
    // An absent or unknown selection moves to the first available player, built-in ones coming
    // first, or to none when there are no players.
    if (!selection || !hasBundleIdentifier(available, *selection)) {
        preferences_.selectedApplicationBundleIdentifier = firstBundleIdentifier(available);
    }
    preferencesChanged.emit();
}

void MediaSettingsModel::normalizeSaveAndApply() {
    // Must come first, so that the saved record and the one the runtime gets are both the repaired
    // one.
    normalizePreferences();
    client_.save(preferences_);
    runtime_.apply(preferences_);
}

void MediaSettingsModel::setAccessibilityStatus(MediaKeyForwardingAccessibilityStatus status) {
    setIfChanged(accessibilityStatus_, status, [this] { accessibilityStatusChanged.emit(); });
}

} // namespace kestrovane
