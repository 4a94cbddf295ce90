#pragma once

#include <string_view>
#include <variant>

namespace kestrovane {

// Whether this user may use the camera.
enum class CameraAuthorizationStatus { notDetermined, authorized, denied, restricted, unavailable };

// Why no preview can be shown.
enum class CameraFailure { noCameraAvailable, previewStopped, previewUnavailable };

// The result of the last photo, mirroring or settings action, shown as a status line.
enum class CameraFeedback { photoCopied, photoCopyFailed, mirroringEnabled, mirroringDisabled, settingsUnavailable };

[[nodiscard]] std::string_view name(CameraAuthorizationStatus status);
[[nodiscard]] std::string_view name(CameraFailure failure);
[[nodiscard]] std::string_view name(CameraFeedback feedback);

// What the camera surface shows.
struct CameraPhase {
    struct Unavailable {
        CameraFailure failure = CameraFailure::previewUnavailable;
        bool operator==(const Unavailable&) const = default;
    };
    struct PermissionRequired {
        bool operator==(const PermissionRequired&) const = default;
    };
    struct RequestingPermission {
        bool operator==(const RequestingPermission&) const = default;
    };
    struct PermissionDenied {
        bool operator==(const PermissionDenied&) const = default;
    };
    struct PermissionRestricted {
        bool operator==(const PermissionRestricted&) const = default;
    };
    struct OpeningShutter {
        bool operator==(const OpeningShutter&) const = default;
    };
    struct Previewing {
        bool operator==(const Previewing&) const = default;
    };

    std::variant<Unavailable, PermissionRequired, RequestingPermission, PermissionDenied, PermissionRestricted,
                 OpeningShutter, Previewing>
        value = PermissionRequired{};

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    // The case name, "unavailable" for every failure.
    [[nodiscard]] std::string_view name() const;

    bool operator==(const CameraPhase&) const = default;
};

} // namespace kestrovane
