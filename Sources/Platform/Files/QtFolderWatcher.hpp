#pragma once

#include "KestrovaneShared/Files/FolderWatcher.hpp"

#include <memory>
#include <set>

class QFileSystemWatcher;

namespace kestrovane {

// The folder watcher of the running application, over the kernel's file-system
// notifications. A folder that does not exist yet is stood in for by its nearest
// existing parent until it appears; folders below a watched one are watched too,
// not following links and not entering hidden ones, unless only the folders' own
// entries are asked for.
class QtFolderWatcher final : public FolderWatcher {
public:
    enum class Reach { folderTree, ownEntries };

    explicit QtFolderWatcher(Reach reach = Reach::folderTree);
    ~QtFolderWatcher() override;
    QtFolderWatcher(const QtFolderWatcher&) = delete;
    QtFolderWatcher& operator=(const QtFolderWatcher&) = delete;

    void watch(std::vector<std::string> folders, std::function<void()> changed) override;

private:
    void folderChanged(const std::string& path);
    // Brings the kernel's watches in line with the folders as they are now.
    void rewatch();

    Reach reach_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    std::vector<std::string> folders_;
    std::function<void()> changed_;
    std::set<std::string> existingFolders_; // the folders that exist and those below them
};

} // namespace kestrovane
