#include "KestrovaneCommandKit/LauncherAction.hpp"

std::size_t std::hash<kestrovane::LauncherAction>::operator()(const kestrovane::LauncherAction& value) const noexcept {
    return kestrovane::hashing::of(value.id, value.title, value.subtitle, value.systemImage, value.iconPath,
                                   value.iconTint, value.shortcut, value.isActive, value.commandAction,
                                   value.dismissesLauncher, value.startsNewSection);
}
