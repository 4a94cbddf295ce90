#pragma once

#include "KestrovaneShared/Files/FolderWatcher.hpp"

namespace kestrovane {

// The folder watcher of tests: keeps the watch and reports a change when told to.
class InMemoryFolderWatcher final : public FolderWatcher {
public:
    void watch(std::vector<std::string> folders, std::function<void()> changed) override;

    [[nodiscard]] const std::vector<std::string>& folders() const { return folders_; }
    // What the live watcher does when a watched folder's entries change.
    void reportChange() const;

private:
    std::vector<std::string> folders_;
    std::function<void()> changed_;
};

} // namespace kestrovane
