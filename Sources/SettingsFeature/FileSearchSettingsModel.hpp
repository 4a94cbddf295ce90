#pragma once

#include "FileSearchFeature/FileSearchPreferences.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// The File Search pane. Every accepted edit cleans both lists (trimmed, no blanks,
// no repeats), saves, and then tells the launcher; refused edits change nothing.
// Main thread only.
class FileSearchSettingsModel {
public:
    // Answers an absolute folder path, or none when cancelled.
    using ChooseFolder = std::function<void(OnceCallable<void(std::optional<std::string>)>)>;

    FileSearchSettingsModel(FileSearchPreferencesClient client, ChooseFolder chooseSearchScopeEffect,
                            std::function<void()> preferencesDidChange);

    [[nodiscard]] const FileSearchPreferences& preferences() const { return preferences_; }
    // Stores `preferences` as they are, telling observers only when they differ; saves nothing.
    void setPreferences(FileSearchPreferences preferences);
    Signal<> preferencesChanged;

    void reload();
    void setEnabled(bool isEnabled);
    void setIncludeHiddenFiles(bool isEnabled);
    void setUseIgnoreFiles(bool isEnabled);
    // Adds the chosen folder unless it is a scope already.
    void addSearchScope();
    // The last scope is never removed.
    void removeSearchScope(const std::string& path);
    void resetSearchScopes();
    // Adds the trimmed pattern unless it is blank or present.
    void addIgnorePattern(const std::string& text);
    void removeIgnorePattern(const std::string& pattern);
    void resetIgnorePatterns();

private:
    void addChosenScope(const std::optional<std::string>& path);
    void persistPreferences();

    FileSearchPreferences preferences_;
    FileSearchPreferencesClient client_;
    ChooseFolder chooseSearchScopeEffect_;
    std::function<void()> preferencesDidChange_;
    WeakReferenceFactory<FileSearchSettingsModel> weakFactory_{*this};
};

} // namespace kestrovane
