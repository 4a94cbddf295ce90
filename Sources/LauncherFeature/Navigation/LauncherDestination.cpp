#include "LauncherFeature/Navigation/LauncherDestination.hpp"

std::size_t
std::hash<kestrovane::AuthDestination>::operator()(const kestrovane::AuthDestination& value) const noexcept {
    return kestrovane::hashing::of(value.document);
}

std::size_t
std::hash<kestrovane::FormDestination>::operator()(const kestrovane::FormDestination& value) const noexcept {
    return kestrovane::hashing::of(value.document);
}

std::size_t
std::hash<kestrovane::DetailDestination>::operator()(const kestrovane::DetailDestination& value) const noexcept {
    return kestrovane::hashing::of(value.document);
}

std::size_t
std::hash<kestrovane::TrackingDestination>::operator()(const kestrovane::TrackingDestination& value) const noexcept {
    return kestrovane::hashing::of(value.command);
}

std::size_t
std::hash<kestrovane::CameraDestination>::operator()(const kestrovane::CameraDestination& value) const noexcept {
    return kestrovane::hashing::of(value.command);
}

std::size_t std::hash<kestrovane::CommandScopeDestination>::operator()(
    const kestrovane::CommandScopeDestination& value) const noexcept {
    return kestrovane::hashing::of(value.title);
}

std::size_t
std::hash<kestrovane::LauncherDestination>::operator()(const kestrovane::LauncherDestination& value) const noexcept {
    return kestrovane::hashing::of(value.value);
}
