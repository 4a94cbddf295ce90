#include "LauncherFeature/Navigation/LauncherDestination.hpp"

using namespace kestrovane;

std::size_t std::hash<AuthDestination>::operator()(const AuthDestination& value) const noexcept {
    return hashing::of(value.document);
}

std::size_t std::hash<FormDestination>::operator()(const FormDestination& value) const noexcept {
    return hashing::of(value.document);
}

std::size_t std::hash<DetailDestination>::operator()(const DetailDestination& value) const noexcept {
    return hashing::of(value.document);
}

std::size_t std::hash<TrackingDestination>::operator()(const TrackingDestination& value) const noexcept {
    return hashing::of(value.command);
}

std::size_t std::hash<CameraDestination>::operator()(const CameraDestination& value) const noexcept {
    return hashing::of(value.command);
}

std::size_t std::hash<CommandScopeDestination>::operator()(const CommandScopeDestination& value) const noexcept {
    return hashing::of(value.title);
}

std::size_t std::hash<LauncherDestination>::operator()(const LauncherDestination& value) const noexcept {
    return hashing::of(value.value);
}
