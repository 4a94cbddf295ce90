#include "Platform/DesktopEntry/XdgDefaultApplications.hpp"

#include "KestrovaneShared/Text.hpp"
#include "Platform/DesktopEntry/DesktopEntryFile.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

#include <sys/stat.h>

#include <vector>

namespace kestrovane::XdgDefaultApplications {
namespace {

// The lists to read, most important first.
std::vector<std::string> mimeappsLists(const XdgEnvironment& environment) {
    std::vector<std::string> folders{environment.configHome};
    folders.insert(folders.end(), environment.configDirectories.begin(), environment.configDirectories.end());
    folders.push_back(environment.dataHome + "/applications");
    for (const auto& directory : environment.dataDirectories) {
        folders.push_back(directory + "/applications");
    }
    std::vector<std::string> lists;
    for (const auto& folder : folders) {
        for (const auto& desktop : environment.currentDesktops) {
            lists.push_back(folder + "/" + text::lowercased(desktop) + "-mimeapps.list");
        }
        lists.push_back(folder + "/mimeapps.list");
    }
    return lists;
}

bool isInstalled(const XdgEnvironment& environment, const std::string& desktopFileID) {
    if (desktopFileID.empty() || desktopFileID.find('/') != std::string::npos) {
        return false;
    }
    struct stat info {};
    for (const auto& directory : environment.applicationDirectories()) {
        if (::stat((directory + "/" + desktopFileID).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::string> defaultApplicationID(const XdgEnvironment& environment, std::string_view mimeType) {
    for (const auto& path : mimeappsLists(environment)) {
        const auto list = DesktopEntryFile::read(path);
        if (!list) {
            continue;
        }
        for (const auto& id : list->stringList("Default Applications", std::string(mimeType))) {
            if (isInstalled(environment, id)) {
                return id;
            }
        }
    }
    return std::nullopt;
}

} // namespace kestrovane::XdgDefaultApplications
