/*
 * Answers questions about the stack of destinations and edits it, with `path` as the only state.
 * The document and camera getters look only at the last entry and return a copy, or nothing when
 * the path is empty or another kind is on top; the tracking lookup searches deeper. The removers
 * filter the whole path and keep the order of what remains, so removing the top entry uncovers the
 * one beneath it.
 */
#include "LauncherFeature/Navigation/LauncherPresentationState.hpp"

#include <algorithm>

namespace kestrovane {

std::optional<LauncherPresentationState::Destination> LauncherPresentationState::topDestination() const {
    if (path.empty()) {
        return std::nullopt;
    }
    return path.back();
}

std::optional<LauncherDestination> LauncherPresentationState::currentDestination() const {
    if (path.empty()) {
        return std::nullopt;
    }
    // The visitor rewraps whichever payload is on top as a `LauncherDestination`, so each
    // alternative of the variant must be convertible to that type or this stops compiling.
    return std::visit([](const auto& payload) { return LauncherDestination(payload); }, path.back().value);
}

std::optional<CommandDetailDocument> LauncherPresentationState::detailDocument() const {
    if (path.empty() || !path.back().is<DetailDestination>()) {
        return std::nullopt;
    }
    // The kind was checked above, so `as` cannot return null here.
    return path.back().as<DetailDestination>()->document;
}

std::optional<CommandFormDocument> LauncherPresentationState::formDocument() const {
    if (path.empty() || !path.back().is<FormDestination>()) {
        return std::nullopt;
    }
    return path.back().as<FormDestination>()->document;
}

std::optional<CommandAuthDocument> LauncherPresentationState::authDocument() const {
    if (path.empty() || !path.back().is<AuthDestination>()) {
        return std::nullopt;
    }
    return path.back().as<AuthDestination>()->document;
}

std::optional<LauncherCommand> LauncherPresentationState::cameraCommand() const {
    if (path.empty() || !path.back().is<CameraDestination>()) {
        return std::nullopt;
    }
    return path.back().as<CameraDestination>()->command;
}

std::optional<LauncherCommand> LauncherPresentationState::openedTrackingCommand() const {
    // Searching from the back finds the topmost tracking view. With a path of tracking, then
    // detail, the detail is passed over and the tracking command is returned, although
    // `topDestination` gives the detail.
    const auto tracking = std::find_if(path.rbegin(), path.rend(), [](const Destination& destination) {
        return destination.is<TrackingDestination>();
    });
    if (tracking == path.rend()) {
        return std::nullopt;
    }
    return tracking->as<TrackingDestination>()->command;
}

void LauncherPresentationState::removeAuthDestinations() {
    removeAll<AuthDestination>();
}
void LauncherPresentationState::removeFormDestinations() {
    removeAll<FormDestination>();
}
void LauncherPresentationState::removeDetailDestinations() {
    removeAll<DetailDestination>();
}
void LauncherPresentationState::removeTrackingDestinations() {
    removeAll<TrackingDestination>();
}
void LauncherPresentationState::removeCameraDestinations() {
    removeAll<CameraDestination>();
}

void LauncherPresentationState::keepOnlyTrackingDestinations() {
    std::erase_if(path, [](const Destination& destination) { return !destination.is<TrackingDestination>(); });
}

void LauncherPresentationState::insertTracking(const LauncherCommand& command) {
    // Old tracking views go first so that the path ends up with exactly one. Inserting B into a
    // path of tracking A, then detail, gives tracking B, then detail; on an empty path B is also
    // the top.
    removeTrackingDestinations();
    path.insert(path.begin(), TrackingDestination{command});
}

} // namespace kestrovane

std::size_t std::hash<kestrovane::LauncherPresentationState::Destination>::operator()(
    const kestrovane::LauncherPresentationState::Destination& value) const noexcept {
    // Hashes the same member that the defaulted equality compares, so equal destinations get equal
    // hashes.
    return kestrovane::hashing::of(value.value);
}

std::size_t std::hash<kestrovane::LauncherPresentationState>::operator()(
    const kestrovane::LauncherPresentationState& value) const noexcept {
    return kestrovane::hashing::of(value.path);
}
