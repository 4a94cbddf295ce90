/*
 * Answers which installed application opens a MIME type by walking ordered lists of files and
 * taking the first id that has an entry file. The explicit defaults are tried across all lists
 * first, then added associations, then the MIME caches. Files are read afresh on each call, and
 * one that cannot be read is skipped.
 */
#include "Platform/DesktopEntry/XdgDefaultApplications.hpp"

#include "ApplicationsFeature/DesktopEntryFile.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

#include <sys/stat.h>

#include <vector>

namespace kestrovane::XdgDefaultApplications {
namespace {

// The lists to read, most important first.
std::vector<std::string> mimeappsLists(const XdgEnvironment& environment) {
    // Order is priority here: user configuration, system configuration, user data, then system
    // data.
    std::vector<std::string> folders{environment.configHome};
    folders.insert(folders.end(), environment.configDirectories.begin(), environment.configDirectories.end());
    folders.push_back(environment.dataHome + "/applications");
    for (const auto& directory : environment.dataDirectories) {
        folders.push_back(directory + "/applications");
    }
    std::vector<std::string> lists;
    for (const auto& folder : folders) {
        for (const auto& desktop : environment.currentDesktops) {
            // With "GNOME" as the current desktop, each folder yields "gnome-mimeapps.list" and
            // then "mimeapps.list". The folder outranks the desktop, so the user's general list
            // still comes before a system list made for the desktop.
            lists.push_back(folder + "/" + text::lowercased(desktop) + "-mimeapps.list");
        }
        lists.push_back(folder + "/mimeapps.list");
    }
    return lists;
}

} // namespace

std::optional<std::string> entryPath(const XdgEnvironment& environment, std::string_view desktopFileID) {
    if (desktopFileID.empty() || desktopFileID.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    struct stat info {};
    for (const auto& directory : environment.applicationDirectories()) {
        auto path = directory + "/" + std::string(desktopFileID);
        // stat() follows links, so a link to a regular file counts as installed while a dangling
        // link or a folder does not.
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<std::string> defaultApplicationID(const XdgEnvironment& environment, std::string_view mimeType) {
    for (const auto& path : mimeappsLists(environment)) {
        const auto list = DesktopEntryFile::read(path);
        if (!list) {
            continue;
        }
        for (const auto& id : list->stringList("Default Applications", std::string(mimeType))) {
            // An id whose entry file is absent is passed over, and the search goes on to the next
            // id and then to the next list.
            if (entryPath(environment, id)) {
                return id;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> applicationFor(const XdgEnvironment& environment, std::string_view mimeType) {
    if (auto chosen = defaultApplicationID(environment, mimeType)) {
        return chosen;
    }
    // Gives the first id in one group of one file that has an entry file, or nothing if the file
    // cannot be read.
    const auto firstInstalled = [&](const std::string& path, const std::string& group) -> std::optional<std::string> {
        const auto list = DesktopEntryFile::read(path);
        if (!list) {
            return std::nullopt;
        }
        for (const auto& id : list->stringList(group, std::string(mimeType))) {
            if (entryPath(environment, id)) {
                return id;
            }
        }
        return std::nullopt;
    };
    // This is a second pass over the lists, so a default in the least important list still beats
    // an added association in the first.
    for (const auto& path : mimeappsLists(environment)) {
        if (auto added = firstInstalled(path, "Added Associations")) {
            return added;
        }
    }
    for (const auto& folder : environment.applicationDirectories()) {
        if (auto cached = firstInstalled(folder + "/mimeinfo.cache", "MIME Cache")) {
            return cached;
        }
    }
    return std::nullopt;
}

} // namespace kestrovane::XdgDefaultApplications
