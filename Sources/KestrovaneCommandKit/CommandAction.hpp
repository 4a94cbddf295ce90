#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace kestrovane {

// What a command, palette action, form or account panel asks the system to do.
// A value: choosing it runs nothing; the execution layer decides where each case
// runs. A case that carries one request record is that record itself
// (`URLLaunch` is the openURL case); every other case is the struct named after it.
struct CommandAction {
    // Launch the application at this path.
    struct LaunchApplication {
        std::string path{};
        bool operator==(const LaunchApplication&) const = default;
    };
    // Open the file or folder with its default application.
    struct OpenPath {
        std::string path{};
        bool operator==(const OpenPath&) const = default;
    };
    struct OpenStore {
        bool operator==(const OpenStore&) const = default;
    };
    struct OpenSchedule {
        bool operator==(const OpenSchedule&) const = default;
    };
    struct OpenClipboardHistory {
        bool operator==(const OpenClipboardHistory&) const = default;
    };
    struct OpenCamera {
        bool operator==(const OpenCamera&) const = default;
    };
    struct RequestCameraPermission {
        bool operator==(const RequestCameraPermission&) const = default;
    };
    struct OpenCameraSettings {
        bool operator==(const OpenCameraSettings&) const = default;
    };
    struct TakeCameraPhoto {
        bool operator==(const TakeCameraPhoto&) const = default;
    };
    struct ToggleCameraMirroring {
        bool operator==(const ToggleCameraMirroring&) const = default;
    };
    struct CloseCommandScope {
        bool operator==(const CloseCommandScope&) const = default;
    };
    struct OpenSettings {
        bool operator==(const OpenSettings&) const = default;
    };
    struct QuitApplication {
        bool operator==(const QuitApplication&) const = default;
    };
    struct RefreshIndex {
        bool operator==(const RefreshIndex&) const = default;
    };
    // Forget the usage history under this key.
    struct RemoveSuggestion {
        std::string usageKey{};
        bool operator==(const RemoveSuggestion&) const = default;
    };
    // Save a parcel number, with a proposed name.
    struct SaveTracking {
        std::string trackingNumber{};
        std::optional<std::string> defaultName{};
        bool operator==(const SaveTracking&) const = default;
    };
    struct RenameSavedTracking {
        std::string id{};
        bool operator==(const RenameSavedTracking&) const = default;
    };
    struct RemoveSavedTracking {
        std::string id{};
        bool operator==(const RemoveSavedTracking&) const = default;
    };
    struct OpenTrackingDetails {
        std::string trackingNumber{};
        bool operator==(const OpenTrackingDetails&) const = default;
    };
    struct RemoveClipboardHistoryItem {
        std::string id{};
        bool operator==(const RemoveClipboardHistoryItem&) const = default;
    };
    struct CopyToClipboard {
        std::string text{};
        bool operator==(const CopyToClipboard&) const = default;
    };
    // The image file, put on the clipboard as an image.
    struct CopyImage {
        std::string path{};
        bool operator==(const CopyImage&) const = default;
    };
    // The file, put on the clipboard as a file.
    struct CopyFile {
        std::string path{};
        bool operator==(const CopyFile&) const = default;
    };
    // Preview the file.
    struct QuickLook {
        std::string path{};
        bool operator==(const QuickLook&) const = default;
    };
    // Select the file in a file manager window.
    struct RevealInFinder {
        std::string path{};
        bool operator==(const RevealInFinder&) const = default;
    };
    struct MoveToTrash {
        std::string path{};
        bool operator==(const MoveToTrash&) const = default;
    };
    // Do nothing but report the message.
    struct Noop {
        std::string message{};
        bool operator==(const Noop&) const = default;
    };

    // The cases in declaration order.
    using Value =
        std::variant<LaunchApplication, OpenPath, URLLaunch, ProcessLaunch, TerminalLaunch, ExtensionCommandRequest,
                     StoreExtensionCommandRequest, ExtensionRuntimeRequest, ExtensionImportRequest, OpenStore,
                     OpenSchedule, OpenClipboardHistory, OpenCamera, CommandSemanticIntent, RequestCameraPermission,
                     OpenCameraSettings, TakeCameraPhoto, ToggleCameraMirroring, CloseCommandScope, OpenSettings,
                     QuitApplication, RefreshIndex, RemoveSuggestion, SaveTracking, RenameSavedTracking,
                     RemoveSavedTracking, OpenTrackingDetails, RemoveClipboardHistoryItem, CopyToClipboard, CopyImage,
                     CopyFile, QuickLook, RevealInFinder, MoveToTrash, Noop>;

    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, CommandAction>)CommandAction(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    // The payload when the action is that case, else null.
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const CommandAction&) const = default;
};

// What an extension-runtime action's request context holds under `key`; none for
// any other action.
[[nodiscard]] std::optional<std::string> runtimeContextValue(const CommandAction& action, const std::string& key);

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::CommandAction)
