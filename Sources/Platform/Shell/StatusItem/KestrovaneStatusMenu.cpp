/*
 * Builds the tray menu as plain data, in display order, for a status item to draw. Each action
 * entry carries a closure that fetches the actions record when chosen and calls one field of it,
 * so a field replaced after the menu was built still takes effect.
 */
#include "Platform/Shell/StatusItem/KestrovaneStatusMenu.hpp"

#include "Platform/Shell/StatusItem/KestrovaneStatusItemActions.hpp"

namespace kestrovane {

std::vector<KestrovaneStatusMenuEntry>
KestrovaneStatusMenu::entries(const std::string& launcherShortcutStatus, const std::optional<std::string>& launcherKey,
                              const std::optional<std::string>& clipboardHistoryKey,
                              std::function<const KestrovaneStatusItemActions&()> actions) {
    using Kind = KestrovaneStatusMenuEntry::Kind;
    using Field = std::function<void()> KestrovaneStatusItemActions::*;
    // `actions` is copied into each closure because the menu outlasts this call; the record it
    // refers to must live as long as the menu can be used. A field left empty makes its entry do
    // nothing.
    const auto calling = [actions](Field field) {
        return [actions, field] {
            if (const auto& closure = actions().*field) {
                closure();
            }
        };
    };
    // The status line is disabled, so it can be read but not chosen.
    return {
        {Kind::action, openLauncherTitle, launcherKey, true, calling(&KestrovaneStatusItemActions::showLauncher)},
        {Kind::action, clipboardHistoryTitle, clipboardHistoryKey, true,
         calling(&KestrovaneStatusItemActions::showClipboardHistory)},
        {Kind::action, "Mute or Unmute Calls", std::nullopt, true,
         calling(&KestrovaneStatusItemActions::toggleCallMute)},
        {Kind::action, "Refresh Index", std::nullopt, true, calling(&KestrovaneStatusItemActions::refreshIndex)},
        {Kind::separator, {}, std::nullopt, true, {}},
        {Kind::statusLine, launcherShortcutStatus, std::nullopt, false, {}},
        {Kind::action, "Settings", "Ctrl+,", true, calling(&KestrovaneStatusItemActions::showSettings)},
        {Kind::separator, {}, std::nullopt, true, {}},
        {Kind::action, "Quit Kestrovane", std::nullopt, true, calling(&KestrovaneStatusItemActions::quit)},
    };
}

} // namespace kestrovane
