#pragma once

#include "KestrovaneCommandKit/CommandIcon/CommandIconColors.hpp"
#include "KestrovaneCommandKit/CommandIcon/CommandIconPresentationContext.hpp"
#include "KestrovaneCommandKit/CommandIconStyle.hpp"

#include <optional>
#include <string>
#include <variant>

namespace kestrovane {

class LauncherCommand;

// What the command icon view draws for a command, decided anew on every evaluation.
// Every kind sits centred in a 28-point square frame.
struct CommandIconKind {
    // The small indeterminate progress indicator.
    struct ProgressIndicator {
        bool operator==(const ProgressIndicator&) const = default;
    };
    struct ColorSwatchCommandIcon {
        SRGBColor color;
        bool operator==(const ColorSwatchCommandIcon&) const = default;
    };
    struct CalendarCommandIcon {
        std::string systemImage;
        bool operator==(const CalendarCommandIcon&) const = default;
    };
    // An image fetched from `url`; the loaded local image, when there is one, is its fallback.
    struct RemoteCommandIcon {
        std::string url;
        std::string systemImage;
        CommandIconMask mask;
        CommandIconVisualMetrics metrics;
        bool hasFallbackImage;
        bool operator==(const RemoteCommandIcon&) const = default;
    };
    // The loaded image drawn as a template in `color`, in a square of `size`.
    struct TemplateImage {
        IconColor color;
        double size;
        bool operator==(const TemplateImage&) const = default;
    };
    // An application's own icon, 28 points, with a soft shadow.
    struct AppCommandIcon {
        bool operator==(const AppCommandIcon&) const = default;
    };
    // The loaded image in its own colours, in a square of `size` clipped to `cornerRadius`.
    struct ClippedImage {
        double size;
        double cornerRadius;
        bool operator==(const ClippedImage&) const = default;
    };
    struct AssetGlassIcon {
        std::optional<CommandIconTint> tint;
        IconColor fallbackTint;
        CommandIconVisualMetrics metrics;
        bool operator==(const AssetGlassIcon&) const = default;
    };
    struct StandaloneCommandSymbol {
        std::string systemImage;
        IconColor tint;
        CommandIconVisualMetrics metrics;
        bool operator==(const StandaloneCommandSymbol&) const = default;
    };
    struct SymbolGlassIcon {
        std::string systemImage;
        IconColor tint;
        bool isProminent;
        CommandIconVisualMetrics metrics;
        bool operator==(const SymbolGlassIcon&) const = default;
    };

    using Value =
        std::variant<ProgressIndicator, ColorSwatchCommandIcon, CalendarCommandIcon, RemoteCommandIcon, TemplateImage,
                     AppCommandIcon, ClippedImage, AssetGlassIcon, StandaloneCommandSymbol, SymbolGlassIcon>;
};

// The first kind that applies: progress, a colour, a calendar item, a remote image,
// the loaded image (`hasResolvedImage`) in the form the command calls for, else its symbol.
[[nodiscard]] CommandIconKind::Value commandIconKind(const LauncherCommand& command,
                                                     CommandIconPresentationContext context, bool hasResolvedImage);

// What the view draws for a command while its image loads (or when it has none to load),
// and once the image is there.
struct CommandIconKinds {
    CommandIconKind::Value withoutImage;
    // None for a command that loads no image.
    std::optional<CommandIconKind::Value> withImage;
    bool operator==(const CommandIconKinds&) const = default;
};
[[nodiscard]] CommandIconKinds commandIconKinds(const LauncherCommand& command, CommandIconPresentationContext context);

// A calendar event, or the command that opens the schedule.
[[nodiscard]] bool isCalendarEvent(const LauncherCommand& command);

// A clipboard entry whose icon is the preview image of its own detail.
[[nodiscard]] bool isClipboardImagePreview(const LauncherCommand& command);

// What restarts the view's image load when it changes: the id, the image path and the
// remote address, joined by the unit separator U+001F.
[[nodiscard]] std::string iconLoadKey(const LauncherCommand& command);

// Whether the view asks the icon client for an image at all: only commands with an
// image path or an application to show.
[[nodiscard]] bool loadsIconImage(const LauncherCommand& command);

} // namespace kestrovane
