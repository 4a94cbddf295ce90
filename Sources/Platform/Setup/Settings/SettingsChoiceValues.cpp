/*
 * Turns what a chooser yields, be it a URL, a folder path or an installed application, into the
 * plain values the settings work with. The functions share no state, and a refusal comes back as a
 * value rather than an exception.
 */
#include "Platform/Setup/Settings/SettingsChoiceValues.hpp"

#include "KestrovaneShared/Text/ChosenPathName.hpp"
#include "Platform/DesktopEntry/DesktopApplication.hpp"

#include <QFile>
#include <QUrl>

#include <filesystem>

namespace kestrovane::SettingsChoiceValues {

std::optional<std::string> localPath(const QUrl& url) {
    if (!url.isLocalFile()) {
        return std::nullopt;
    }
    // The file system's bytes, which need not be UTF-8.
    return QFile::encodeName(url.toLocalFile()).toStdString();
}

std::variant<std::string, RefusedFolder> folder(const std::string& path) {
    if (auto message = unusablePathNameMessage(path)) {
        return RefusedFolder{std::move(*message)};
    }
    // Works on the text alone, so "." and ".." go but symbolic links stay unresolved.
    auto normal = std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
    // Normalizing keeps a final slash: "/srv/docs/" becomes "/srv/docs", while the size check
    // leaves the root "/" whole.
    if (normal.size() > 1 && normal.ends_with('/')) {
        normal.pop_back();
    }
    return normal;
}

ClipboardIgnoredApplication ignoredApplication(const DesktopApplication& application) {
    return {application.localizedName, application.desktopFileID, application.path};
}

MediaKeyForwardingApplication mediaApplication(const DesktopApplication& application) {
    return {.displayName = application.localizedName, .bundleIdentifier = application.desktopFileID};
}

} // namespace kestrovane::SettingsChoiceValues
