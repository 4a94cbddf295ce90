/*
 * Keeps only the latest watch, whose callback a reported change runs on the caller's thread;
 * before any watch, nothing happens.
 */
#include "Support/InMemoryFolderWatcher.hpp"

namespace kestrovane {

void InMemoryFolderWatcher::watch(std::vector<std::string> folders, std::function<void()> changed) {
    folders_ = std::move(folders);
    changed_ = std::move(changed);
}

void InMemoryFolderWatcher::reportChange() const {
    if (changed_) {
        changed_();
    }
}

} // namespace kestrovane
