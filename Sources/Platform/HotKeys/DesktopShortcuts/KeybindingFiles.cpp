/*
 * Searches the text of fcitx5's and KDE's shortcut files for an active Ctrl+Space. Both searches
 * share one line parser, which tracks the current group and hands each entry to a small rule; the
 * first rule to answer ends the search. Parsing works on views into the given text, without
 * copying it.
 */
#include "Platform/HotKeys/DesktopShortcuts/KeybindingFiles.hpp"

#include "OnboardingFeature/CtrlSpaceBinding.hpp"

#include <fstream>
#include <functional>
#include <sstream>

namespace kestrovane::KeybindingFiles {
namespace {

// Calls `entry` with each "key=value" line and the group it sits in, until it answers a holder.
std::optional<ShortcutReservation>
firstHolder(std::string_view config,
            const std::function<std::optional<ShortcutReservation>(std::string_view group, std::string_view key,
                                                                   std::string_view value)>& entry) {
    // Empty until the first header, so entries above it are passed on with an empty group.
    std::string_view group;
    while (!config.empty()) {
        const auto end = config.find('\n');
        auto line = config.substr(0, end);
        // The rest is taken before the line is examined, so the `continue` branches below still
        // advance. A last line without a newline leaves the rest empty and ends the loop.
        config = end == std::string_view::npos ? std::string_view() : config.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.starts_with('[') && line.ends_with(']')) {
            group = line.substr(1, line.size() - 2);
            continue;
        }
        const auto equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos) {
            continue;
        }
        // Split at the first '=', so "a=b=c" gives the key "a" and the value "b=c".
        if (const auto holder = entry(group, line.substr(0, equals), line.substr(equals + 1))) {
            return holder;
        }
    }
    return std::nullopt;
}

// KDE writes the active shortcuts first, split by a written "\t", then the defaults and the name after commas.
bool kdeActiveBindsCtrlSpace(std::string_view value) {
    // For "Meta+Space\tCtrl+Space,none,Run" the active part ends at the first comma, and
    // "Meta+Space" and "Ctrl+Space" are tried in turn. A shortcut that stands only among the
    // defaults does not count.
    auto active = value.substr(0, value.find(','));
    while (!active.empty()) {
        const auto next = active.find("\\t");
        if (bindsCtrlSpace(active.substr(0, next))) {
            return true;
        }
        // The separator is a backslash and a letter t, two characters in the file, hence the step
        // of 2.
        active = next == std::string_view::npos ? std::string_view() : active.substr(next + 2);
    }
    return false;
}

bool isKdeLauncher(std::string_view group, std::string_view key) {
    if (group == "krunner" || group == "krunner.desktop" || group == "org.kde.krunner.desktop") {
        return true;
    }
    // Matched by prefix, so a key with something after these words, such as a widget's number,
    // counts as well.
    return group == "plasmashell" &&
           (key.starts_with("activate widget") || key.starts_with("activate application launcher"));
}

} // namespace

std::string text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream read;
    read << file.rdbuf();
    return read.str();
}

std::optional<ShortcutReservation> fcitx5Holder(std::string_view config) {
    return firstHolder(
        config,
        [](std::string_view group, std::string_view, std::string_view value) -> std::optional<ShortcutReservation> {
            // The entry's key is ignored, so any trigger in this group can match.
            if (group == "Hotkey/TriggerKeys" && bindsCtrlSpace(value)) {
                return ShortcutReservation::system;
            }
            return std::nullopt;
        });
}

std::optional<ShortcutReservation> kdeHolder(std::string_view config) {
    return firstHolder(
        config,
        [](std::string_view group, std::string_view key, std::string_view value) -> std::optional<ShortcutReservation> {
            // Our own global shortcuts hold the key for us.
            if (group == "kestrovane" || !kdeActiveBindsCtrlSpace(value)) {
                return std::nullopt;
            }
            return isKdeLauncher(group, key) ? ShortcutReservation::spotlightSearch : ShortcutReservation::system;
        });
}

} // namespace kestrovane::KeybindingFiles
