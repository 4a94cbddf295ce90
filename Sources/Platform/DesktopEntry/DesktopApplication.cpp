/*
 * Turns a parsed desktop entry file into a launchable application and derives names and command
 * lines from it. Reading goes through one path: the file is loaded, then checked key by key, and
 * the first failed check yields nothing, so an application that exists has a non-empty name and a
 * parsed command. The environment supplies the locale for translated keys and the search for the
 * program that must be present.
 */
#include "Platform/DesktopEntry/DesktopApplication.hpp"

#include "ApplicationsFeature/DesktopEntryFile.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

namespace kestrovane {

std::optional<DesktopApplication> DesktopApplication::read(const std::string& path, std::string desktopFileID,
                                                           const XdgEnvironment& environment) {
    const auto file = DesktopEntryFile::read(path);
    if (!file) {
        return std::nullopt;
    }
    return fromEntry(*file, path, std::move(desktopFileID), environment);
}

std::optional<DesktopApplication> DesktopApplication::fromEntry(const DesktopEntryFile& file, const std::string& path,
                                                                std::string desktopFileID,
                                                                const XdgEnvironment& environment) {
    // A missing type compares unequal as well, so it is rejected like a wrong one.
    if (file.string(entryGroup, "Type") != std::optional<std::string>("Application")) {
        return std::nullopt;
    }
    // The untranslated name is required even when a translation exists, since it is the fallback
    // for the localized one.
    auto name = file.string(entryGroup, "Name");
    const auto execValue = file.rawValue(entryGroup, "Exec");
    if (!name || name->empty() || !execValue) {
        return std::nullopt;
    }
    auto exec = DesktopEntryExec::parse(*execValue);
    if (!exec) {
        return std::nullopt;
    }
    // An entry without this key passes, but one with an empty value is rejected, because
    // canExecute() refuses an empty program.
    if (const auto tryExec = file.string(entryGroup, "TryExec"); tryExec && !environment.canExecute(*tryExec)) {
        return std::nullopt;
    }
    // Members are initialised in the order written, so the localized name copies its fallback
    // before the name is moved away; swapping the two would leave that fallback empty.
    DesktopApplication application{
        .desktopFileID = std::move(desktopFileID),
        .path = path,
        .localizedName = file.localeString(entryGroup, "Name", environment.messagesLocale).value_or(*name),
        .name = std::move(*name),
        .genericName = file.localeString(entryGroup, "GenericName", environment.messagesLocale).value_or(""),
        .keywords = file.localeStringList(entryGroup, "Keywords", environment.messagesLocale),
        .icon = file.localeString(entryGroup, "Icon", environment.messagesLocale).value_or(""),
        .exec = std::move(*exec),
        .terminal = file.boolean(entryGroup, "Terminal"),
        .workingDirectory = file.string(entryGroup, "Path"),
    };
    // An empty folder counts as none, so callers need only test whether a value is present.
    if (application.workingDirectory && application.workingDirectory->empty()) {
        application.workingDirectory.reset();
    }
    return application;
}

std::string DesktopApplication::executableName() const {
    const auto& program = exec.program();
    const auto slash = program.rfind('/');
    // "/usr/bin/foo" gives "foo"; a bare "foo" is returned as it is.
    return slash == std::string::npos ? program : program.substr(slash + 1);
}

std::string DesktopApplication::fileStem() const {
    const auto slash = path.rfind('/');
    auto name = slash == std::string::npos ? path : path.substr(slash + 1);
    constexpr std::string_view suffix = ".desktop";
    // A file called just ".desktop" keeps its name, so the stem does not become empty;
    // "foo.desktop" is cut from 11 characters to 3.
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
        name.resize(name.size() - suffix.size());
    }
    return name;
}

std::vector<std::string> DesktopApplication::commandLine(const std::vector<std::string>& targets) const {
    return exec.arguments({.targets = targets, .icon = icon, .name = localizedName, .desktopFilePath = path});
}

} // namespace kestrovane
