#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

struct KestrovaneStatusItemActions;

// One line of the tray menu.
struct KestrovaneStatusMenuEntry {
    enum class Kind { action, separator, statusLine };

    Kind kind = Kind::action;
    std::string title;
    std::optional<std::string> keyEquivalent; // the key as users read it, e.g. "Ctrl+Space"
    bool isEnabled = true;
    std::function<void()> action; // empty for separators and the status line
};

struct KestrovaneStatusMenu {
    static constexpr const char* title = "Kestrovane";
    static constexpr const char* openLauncherTitle = "Open Launcher";
    static constexpr const char* clipboardHistoryTitle = "Clipboard History";

    // The menu's entries in order; each action calls the record's closure of the
    // same name at the moment it is chosen. The status line shows `launcherShortcutStatus`,
    // and "Open Launcher" and "Clipboard History" their hot keys, while they have them.
    [[nodiscard]] static std::vector<KestrovaneStatusMenuEntry>
    entries(const std::string& launcherShortcutStatus, const std::optional<std::string>& launcherKey,
            const std::optional<std::string>& clipboardHistoryKey,
            std::function<const KestrovaneStatusItemActions&()> actions);
};

} // namespace kestrovane
