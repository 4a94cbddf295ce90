/*
 * Collects the XDG settings of the process into plain values, filling in defaults, and answers
 * questions about application folders and programs from them. The environment is read once, in the
 * factory; the other methods work from the stored fields, though program checks look at the file
 * system each time. Folder lists are kept in order of priority, which lookups rely on when they
 * stop at the first match.
 */
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

#include "KestrovaneShared/Files/PathResolver.hpp"
#include "KestrovaneShared/Processes/EnvironmentValue.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace kestrovane {
namespace {

std::vector<std::string> splitAtColons(const std::string& text) {
    const auto pieces = text::nonEmptyPieces(text, ':');
    return std::vector<std::string>(pieces.begin(), pieces.end());
}

// Works on the text alone, without resolving links. "/usr/share//applications/" becomes
// "/usr/share/applications", and the size check keeps "/" from being emptied.
std::string normalDirectory(const std::string& path) {
    auto normal = std::filesystem::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    // The regular-file test is needed because access() also grants X_OK for folders that may be
    // entered.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

XdgEnvironment XdgEnvironment::fromProcessEnvironment() {
    XdgEnvironment environment;
    environment.home = PathResolver::homeDirectory();
    environment.dataHome = environmentValue("XDG_DATA_HOME").value_or("");
    // A relative path is treated as if the variable were unset.
    if (environment.dataHome.empty() || environment.dataHome.front() != '/') {
        environment.dataHome = environment.home + "/.local/share";
    }
    environment.dataDirectories = splitAtColons(environmentValue("XDG_DATA_DIRS").value_or(""));
    // Taking front() is valid because splitting drops empty pieces. The default is chosen after
    // this filter, so a variable holding only relative paths falls back too.
    std::erase_if(environment.dataDirectories, [](const std::string& path) { return path.front() != '/'; });
    if (environment.dataDirectories.empty()) {
        environment.dataDirectories = {"/usr/local/share", "/usr/share"};
    }
    environment.currentDesktops = splitAtColons(environmentValue("XDG_CURRENT_DESKTOP").value_or(""));
    // The first non-empty variable wins, so an empty LC_ALL falls through to LC_MESSAGES; if all
    // three are empty, the locale stays empty.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        environment.messagesLocale = environmentValue(name).value_or("");
        if (!environment.messagesLocale.empty()) {
            break;
        }
    }
    environment.executableSearchPath = splitAtColons(environmentValue("PATH").value_or(""));
    environment.configHome = environmentValue("XDG_CONFIG_HOME").value_or("");
    if (environment.configHome.empty() || environment.configHome.front() != '/') {
        environment.configHome = environment.home + "/.config";
    }
    environment.configDirectories = splitAtColons(environmentValue("XDG_CONFIG_DIRS").value_or(""));
    std::erase_if(environment.configDirectories, [](const std::string& path) { return path.front() != '/'; });
    if (environment.configDirectories.empty()) {
        environment.configDirectories = {"/etc/xdg"};
    }
    return environment;
}

std::vector<std::string> XdgEnvironment::applicationDirectories() const {
    std::vector<std::string> dataFolders{dataHome};
    dataFolders.insert(dataFolders.end(), dataDirectories.begin(), dataDirectories.end());
    // The Flatpak folders come after the data folders, so they rank lower unless the data folders
    // already name them.
    for (const auto& exported : {dataHome + "/flatpak/exports/share", std::string("/var/lib/flatpak/exports/share")}) {
        dataFolders.push_back(exported);
    }
    std::vector<std::string> directories;
    auto add = [&directories](const std::string& directory) {
        const auto normal = normalDirectory(directory);
        // A repeated folder keeps its earliest, highest place. Comparing normalised paths lets
        // "/usr/share/" and "/usr/share" count as one.
        if (std::find(directories.begin(), directories.end(), normal) == directories.end()) {
            directories.push_back(normal);
        }
    };
    for (const auto& folder : dataFolders) {
        add(folder + "/applications");
    }
    add("/var/lib/snapd/desktop/applications");
    return directories;
}

bool XdgEnvironment::canExecute(const std::string& program) const {
    if (program.empty()) {
        return false;
    }
    // A name with a slash is checked as a path and is not looked up in the search path.
    if (program.find('/') != std::string::npos) {
        return isExecutableFile(program);
    }
    // The search stops at the first folder with an executable of that name, and an empty search
    // path finds nothing.
    return std::any_of(executableSearchPath.begin(), executableSearchPath.end(),
                       [&program](const std::string& folder) { return isExecutableFile(folder + "/" + program); });
}

} // namespace kestrovane
