/*
 * Hashes the parts of a row from the inside out: icons feed accessory items, items feed the
 * accessory, and icon and accessory feed the presentation. Each hash takes the fields its record's
 * equality compares, so a new field belongs here too.
 */
#include "KestrovaneCommandKit/LauncherCommandPresentation.hpp"

using kestrovane::hashing::of;

std::size_t
std::hash<kestrovane::LauncherCommandIcon>::operator()(const kestrovane::LauncherCommandIcon& value) const noexcept {
    return of(value.systemImage, value.localPath, value.remoteURL, value.tint, value.rendering, value.mask);
}

// Hashes the date value itself, not the text the view formats from it.
std::size_t std::hash<kestrovane::LauncherCommandAccessoryItem>::operator()(
    const kestrovane::LauncherCommandAccessoryItem& value) const noexcept {
    return of(value.text, value.date, value.icon, value.tint);
}

std::size_t std::hash<kestrovane::LauncherCommandAccessory>::operator()(
    const kestrovane::LauncherCommandAccessory& value) const noexcept {
    return of(value.text, value.tint, value.systemImage, value.trailingSystemImage, value.rendering, value.items);
}

std::size_t std::hash<kestrovane::LauncherCommandPresentation>::operator()(
    const kestrovane::LauncherCommandPresentation& value) const noexcept {
    return of(value.title, value.subtitle, value.icon, value.accessory);
}
