#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"

#include "ApplicationsFeature/DesktopEntryFile.hpp"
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

// A folder itself, not a link to one.
bool isEntryFolder(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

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
        const bool isFolder =
            entry->d_type == DT_DIR || (entry->d_type == DT_UNKNOWN && isEntryFolder(directory + "/" + entry->d_name));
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

// The file below `directory` whose id is `id`, searched in the order `collectEntryFiles`
// lists them: a subfolder named by a part of the id before one of its dashes comes
// before the file named by the whole id.
std::optional<std::string> entryFileOf(const std::string& directory, const std::string& id) {
    if (id.empty() || id.front() == '.') {
        return std::nullopt;
    }
    for (auto dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1)) {
        const auto folder = directory + "/" + id.substr(0, dash);
        if (dash > 0 && isEntryFolder(folder)) {
            if (auto path = entryFileOf(folder, id.substr(dash + 1))) {
                return path;
            }
        }
    }
    auto path = directory + "/" + id;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    return path;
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

// The application of the entry file at `path`, unless the entry hides it.
std::optional<DesktopApplication> shownApplication(const std::string& path, const std::string& id,
                                                   const XdgEnvironment& environment) {
    const auto entry = DesktopEntryFile::read(path);
    if (!entry || !isShown(*entry, environment)) {
        return std::nullopt;
    }
    return DesktopApplication::fromEntry(*entry, path, id, environment);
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
            if (auto found = shownApplication(file.path, file.id, environment)) {
                applications.push_back(std::move(*found));
            }
        }
    }
    return applications;
}

std::optional<DesktopApplication> DesktopApplicationCatalog::find(const std::string& desktopFileID,
                                                                  const XdgEnvironment& environment) {
    return find(desktopFileID, environment.applicationDirectories(), environment);
}

std::optional<DesktopApplication> DesktopApplicationCatalog::find(const std::string& desktopFileID,
                                                                  const std::vector<std::string>& directories,
                                                                  const XdgEnvironment& environment) {
    if (desktopFileID.size() <= 8 || !desktopFileID.ends_with(".desktop")) {
        return std::nullopt;
    }
    for (const auto& directory : directories) {
        // As in `scan`, the first entry of the id decides, even one that hides the application.
        if (const auto path = entryFileOf(directory, desktopFileID)) {
            return shownApplication(*path, desktopFileID, environment);
        }
    }
    return std::nullopt;
}

} // namespace kestrovane
