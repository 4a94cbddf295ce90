#pragma once

#include "LauncherFeature/Navigation/LauncherDestination.hpp"

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kestrovane {

// The stack of destinations above the result list, bottom first; the last one is
// what the panel shows. The destination session keeps at most one tracking view,
// at the bottom, and one other destination.
struct LauncherPresentationState {
    struct Destination {
        using Value =
            std::variant<AuthDestination, FormDestination, DetailDestination, TrackingDestination, CameraDestination>;

        Value value;

        template <typename Case>
        requires std::is_constructible_v<Value, Case&&> &&
            (!std::is_same_v<std::decay_t<Case>, Destination>)Destination(Case&& payload)
            : value(std::forward<Case>(payload)) {}

        template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
        template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

        bool operator==(const Destination&) const = default;
    };

    std::vector<Destination> path;

    [[nodiscard]] std::optional<Destination> topDestination() const;
    [[nodiscard]] std::optional<LauncherDestination> currentDestination() const;
    [[nodiscard]] std::optional<CommandDetailDocument> detailDocument() const;
    [[nodiscard]] std::optional<CommandFormDocument> formDocument() const;
    [[nodiscard]] std::optional<CommandAuthDocument> authDocument() const;
    [[nodiscard]] std::optional<LauncherCommand> cameraCommand() const;
    // Looks through the whole path: a tracking view stays opened beneath another destination.
    [[nodiscard]] std::optional<LauncherCommand> openedTrackingCommand() const;

    void removeAuthDestinations();
    void removeFormDestinations();
    void removeDetailDestinations();
    void removeTrackingDestinations();
    void removeCameraDestinations();
    void keepOnlyTrackingDestinations();
    // Beneath whatever is open, so what the panel shows does not change.
    void insertTracking(const LauncherCommand& command);

    bool operator==(const LauncherPresentationState&) const = default;

private:
    template <typename Case> void removeAll() {
        std::erase_if(path, [](const Destination& destination) { return destination.is<Case>(); });
    }
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::LauncherPresentationState::Destination)
KESTROVANE_DECLARE_HASH(kestrovane::LauncherPresentationState)
