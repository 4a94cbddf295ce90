#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneCommandKit/CommandIconStyle.hpp"
#include "KestrovaneCommandKit/LauncherKeyboardShortcut.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// One entry of a command's action palette, of the system menu or of a detail
// document's actions; identified by `id`.
struct LauncherAction {
    std::string id{}; // kind-colon-verb, "default:copy"
    std::string title{};
    std::string subtitle{}; // may be empty
    std::string systemImage{};
    std::optional<std::string> iconPath{};
    std::optional<CommandIconTint> iconTint{};
    std::optional<LauncherKeyboardShortcut> shortcut{};
    bool isActive = false; // the option it stands for is in effect: the row shows a checkmark
    CommandAction commandAction;
    bool dismissesLauncher = false;
    bool startsNewSection = false; // first of a new group in the palette

    bool operator==(const LauncherAction&) const = default;

    // An action drawn with a symbol, unchecked and in the current group.
    [[nodiscard]] static LauncherAction symbol(std::string id, std::string title, std::string subtitle,
                                               std::string systemImage,
                                               std::optional<LauncherKeyboardShortcut> shortcut,
                                               CommandAction commandAction, bool dismissesLauncher);
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::LauncherAction)
