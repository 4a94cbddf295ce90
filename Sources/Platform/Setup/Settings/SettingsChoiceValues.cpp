#include "Platform/Setup/Settings/SettingsChoiceValues.hpp"

#include "LauncherFeature/Forms/LauncherFormValueCodec.hpp"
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
    // The forms' rule and sentence for a name that is not UTF-8.
    if (const auto chosen = LauncherFormValueCodec::chosenFilesValue({path});
        const auto* unusable = std::get_if<LauncherFormValueCodec::UnusableFile>(&chosen)) {
        return RefusedFolder{unusable->message};
    }
    auto normal = std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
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
