#include "Platform/Files/QtFolderWatcher.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <QFileSystemWatcher>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// `folder` and, for a whole tree, every folder below it, without following links or
// entering hidden folders.
void collectFolders(const fs::path& folder, QtFolderWatcher::Reach reach, std::set<std::string>& into) {
    into.insert(folder.string());
    if (reach == QtFolderWatcher::Reach::ownEntries) {
        return;
    }
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code statusError;
        if (entry->path().filename().string().starts_with('.') ||
            !fs::is_directory(entry->symlink_status(statusError))) {
            continue;
        }
        collectFolders(entry->path(), reach, into);
    }
}

// The nearest parent of a missing folder that exists: its creation shows there.
fs::path nearestExistingParent(fs::path path) {
    while (path.has_relative_path() && !isFolder(path)) {
        path = path.parent_path();
    }
    return path;
}

QStringList pathList(const std::set<std::string>& paths) {
    QStringList list;
    for (const auto& path : paths) {
        list.append(QString::fromStdString(path));
    }
    return list;
}

struct WatchedFolders {
    std::set<std::string> existing; // the folders that exist and those below them
    std::set<std::string> paths;    // those, and the stand-ins of the missing folders

    bool operator==(const WatchedFolders&) const = default;
};

WatchedFolders resolve(const std::vector<std::string>& folders, QtFolderWatcher::Reach reach) {
    WatchedFolders resolved;
    for (const auto& folder : folders) {
        if (isFolder(folder)) {
            collectFolders(folder, reach, resolved.existing);
        } else if (const auto parent = nearestExistingParent(folder); isFolder(parent)) {
            resolved.paths.insert(parent.string());
        }
    }
    resolved.paths.insert(resolved.existing.begin(), resolved.existing.end());
    return resolved;
}

} // namespace

QtFolderWatcher::QtFolderWatcher(Reach reach) : reach_(reach), watcher_(std::make_unique<QFileSystemWatcher>()) {
    QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, watcher_.get(),
                     [this](const QString& path) { folderChanged(path.toStdString()); });
}

QtFolderWatcher::~QtFolderWatcher() = default;

void QtFolderWatcher::watch(std::vector<std::string> folders, std::function<void()> changed) {
    assertMainThread();
    folders_ = std::move(folders);
    changed_ = std::move(changed);
    rewatch();
}

void QtFolderWatcher::folderChanged(const std::string& path) {
    const bool isWatchedFolder = existingFolders_.contains(path);
    const auto before = existingFolders_;
    rewatch();
    // A stand-in parent changes for many reasons; only a folder that came or went counts there.
    if ((isWatchedFolder || existingFolders_ != before) && changed_) {
        changed_();
    }
}

void QtFolderWatcher::rewatch() {
    // Folders made while the watches were being set up (mkdir -p) show only when
    // looked at again once they are set, so look until nothing moved.
    constexpr int mostRounds = 8;
    auto resolved = resolve(folders_, reach_);
    for (int round = 0; round < mostRounds; ++round) {
        const auto directories = watcher_->directories();
        std::set<std::string> watched;
        for (const auto& directory : directories) {
            watched.insert(directory.toStdString());
        }
        std::set<std::string> gone;
        std::set<std::string> added;
        std::set_difference(watched.begin(), watched.end(), resolved.paths.begin(), resolved.paths.end(),
                            std::inserter(gone, gone.end()));
        std::set_difference(resolved.paths.begin(), resolved.paths.end(), watched.begin(), watched.end(),
                            std::inserter(added, added.end()));
        if (!gone.empty()) {
            watcher_->removePaths(pathList(gone));
        }
        if (!added.empty()) {
            watcher_->addPaths(pathList(added));
        }
        auto again = resolve(folders_, reach_);
        if (again == resolved) {
            break;
        }
        resolved = std::move(again);
    }
    existingFolders_ = std::move(resolved.existing);
}

} // namespace kestrovane
