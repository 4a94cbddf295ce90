#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"

#include "FileSearchFeature/DesktopEntryFile.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>

namespace kestrovane {
namespace {

struct EntryFile {
    std::string id;
    std::string path;
};

// Every "*.desktop" below `directory`, subfolders included (their names become part
// of the id), without following symlinked folders or entering hidden ones.
void collectEntryFiles(const std::string& directory, const std::string& idPrefix, std::vector<EntryFile>& into) {
    DIR* stream = ::opendir(directory.c_str());
    if (stream == nullptr) {
        return;
    }
    // The entry type from the folder listing saves a stat per file where the file system gives it.
    std::vector<std::pair<std::string, bool>> entries;
    while (const dirent* entry = ::readdir(stream)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            isFolder = ::lstat((directory + "/" + entry->d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        entries.emplace_back(entry->d_name, isFolder);
    }
    ::closedir(stream);
    std::sort(entries.begin(), entries.end());
    for (const auto& [name, isFolder] : entries) {
        const auto path = directory + "/" + name;
        if (isFolder) {
            collectEntryFiles(path, idPrefix + name + "-", into);
        } else if (name.size() > 8 && name.ends_with(".desktop")) {
            into.push_back({idPrefix + name, path});
        }
    }
}

bool intersects(const std::vector<std::string>& lhs, const std::vector<std::string>& rhs) {
    return std::any_of(lhs.begin(), lhs.end(), [&rhs](const std::string& value) {
        return std::find(rhs.begin(), rhs.end(), value) != rhs.end();
    });
}

bool isShown(const DesktopEntryFile& file, const XdgEnvironment& environment) {
    if (file.boolean(DesktopApplication::entryGroup, "Hidden") ||
        file.boolean(DesktopApplication::entryGroup, "NoDisplay")) {
        return false;
    }
    const auto onlyShowIn = file.stringList(DesktopApplication::entryGroup, "OnlyShowIn");
    if (!onlyShowIn.empty() && !intersects(onlyShowIn, environment.currentDesktops)) {
        return false;
    }
    return !intersects(file.stringList(DesktopApplication::entryGroup, "NotShowIn"), environment.currentDesktops);
}

} // namespace

std::vector<DesktopApplication> DesktopApplicationCatalog::scan(const XdgEnvironment& environment) {
    return scan(environment.applicationDirectories(), environment);
}

std::vector<DesktopApplication> DesktopApplicationCatalog::scan(const std::vector<std::string>& directories,
                                                                const XdgEnvironment& environment) {
    std::vector<DesktopApplication> applications;
    std::set<std::string> claimedIDs;
    for (const auto& directory : directories) {
        std::vector<EntryFile> files;
        collectEntryFiles(directory, "", files);
        for (auto& file : files) {
            // The first entry of an id decides, even one that hides the application.
            if (!claimedIDs.insert(file.id).second) {
                continue;
            }
            const auto entry = DesktopEntryFile::read(file.path);
            if (!entry || !isShown(*entry, environment)) {
                continue;
            }
            if (auto application = DesktopApplication::fromEntry(*entry, file.path, file.id, environment)) {
                applications.push_back(std::move(*application));
            }
        }
    }
    return applications;
}

} // namespace kestrovane
