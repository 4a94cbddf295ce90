#pragma once

#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"
#include "MediaFeature/MediaKeyForwardingApplication.hpp"

#include <optional>
#include <string>
#include <variant>

class QUrl;

namespace kestrovane {

struct DesktopApplication;

// What the settings choosers hand back, made from what the user picked.
namespace SettingsChoiceValues {

// A folder that cannot be stored, with the sentence that tells the user why.
struct RefusedFolder {
    std::string message;
    bool operator==(const RefusedFolder&) const = default;
};

// The path, as the file system's bytes, of a local file URL a dialog or the
// desktop's chooser answered; none for any other URL.
[[nodiscard]] std::optional<std::string> localPath(const QUrl& url);

// The picked folder as the settings keep it: absolute and lexically normal. A
// path that is not valid UTF-8 is refused, since the preferences could not hold
// it unchanged.
[[nodiscard]] std::variant<std::string, RefusedFolder> folder(const std::string& path);

// An application whose copies the clipboard history ignores: its name, desktop-file id and entry path.
[[nodiscard]] ClipboardIgnoredApplication ignoredApplication(const DesktopApplication& application);

// A player for the media keys, known by its desktop-file id, with the default verbs.
[[nodiscard]] MediaKeyForwardingApplication mediaApplication(const DesktopApplication& application);

} // namespace SettingsChoiceValues
} // namespace kestrovane
