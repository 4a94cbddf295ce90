/*
 * Builds symbol-drawn actions and hashes actions of every kind. The factory fixes the members such
 * an action does not choose, so callers pass only what varies.
 */
#include "KestrovaneCommandKit/LauncherAction.hpp"

namespace kestrovane {

LauncherAction LauncherAction::symbol(std::string id, std::string title, std::string subtitle, std::string systemImage,
                                      std::optional<LauncherKeyboardShortcut> shortcut, CommandAction commandAction,
                                      bool dismissesLauncher) {
    // Designated initialisers have to follow the declaration order of the members, so reordering
    // the struct means reordering this list.
    return LauncherAction{.id = std::move(id),
                          .title = std::move(title),
                          .subtitle = std::move(subtitle),
                          .systemImage = std::move(systemImage),
                          .iconPath = std::nullopt,
                          .iconTint = std::nullopt,
                          .shortcut = std::move(shortcut),
                          .isActive = false,
                          .commandAction = std::move(commandAction),
                          .dismissesLauncher = dismissesLauncher,
                          .startsNewSection = false};
}

} // namespace kestrovane

// Covers the same members as the equality, not just the id: an action whose checkmark or shortcut
// changes counts as a different value. A new member has to be added here too.
std::size_t std::hash<kestrovane::LauncherAction>::operator()(const kestrovane::LauncherAction& value) const noexcept {
    return kestrovane::hashing::of(value.id, value.title, value.subtitle, value.systemImage, value.iconPath,
                                   value.iconTint, value.shortcut, value.isActive, value.commandAction,
                                   value.dismissesLauncher, value.startsNewSection);
}
