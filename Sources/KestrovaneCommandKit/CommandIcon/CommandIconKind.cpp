/*
 * Decides what a command's icon is drawn as, from its rendering mode, content, calendar data,
 * remote address and whether an image is loaded. commandIconKind runs its checks in order and
 * returns at the first match, ending in loadedImageKind or symbolKind. commandIconKinds runs it
 * for both image states, so the choice for after the load is known beforehand. iconFilePath
 * settles whether that second result exists and supplies part of the load key.
 */
#include "KestrovaneCommandKit/CommandIcon/CommandIconKind.hpp"

#include "KestrovaneCommandKit/CommandIcon/LauncherCommandIconSource.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <string_view>

namespace kestrovane {

namespace {

constexpr char unitSeparator = '\x1F';
constexpr double frameSize = 28;
constexpr double clipboardPreviewCornerRadius = 7;

bool isHexDigit(char character) {
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f') ||
           (character >= 'A' && character <= 'F');
}

// Whether the text reads as an address: only the characters addresses may hold, and a
// "%" only before two hexadecimal digits. Anything else is treated as no address.
bool parsesAsURL(std::string_view text) {
    static constexpr std::string_view allowedMarks = "-._~:/?#[]@!$&'()*+,;=";
    if (text.empty()) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (character == '%') {
            // Both digits must lie inside the text: "%4" has size 2, so at index 0 the test 0 + 2
            // >= 2 rejects it before any read past the end.
            if (index + 2 >= text.size() || !isHexDigit(text[index + 1]) || !isHexDigit(text[index + 2])) {
                return false;
            }
            // Skips the two digits; the loop's own increment then steps over the "%".
            index += 2;
            continue;
        }
        const bool alphanumeric = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
                                  (character >= '0' && character <= '9');
        if (!alphanumeric && allowedMarks.find(character) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

CommandIconKind::Value loadedImageKind(const LauncherCommand& command, const CommandIconVisualMetrics& metrics) {
    const auto& icon = command.presentation().icon;
    if (icon.rendering == CommandIconRendering::standaloneTemplate) {
        return CommandIconKind::TemplateImage{icon.tint ? tileColor(*icon.tint) : IconColor{SystemColor::secondary},
                                              metrics.tileSize};
    }
    // Tested before the application check, so a tinted application icon goes on a glass tile
    // instead of being drawn as it is.
    if (icon.tint) {
        return CommandIconKind::AssetGlassIcon{icon.tint, iconColor(command.identity().category), metrics};
    }
    if (usesApplicationIcon(command)) {
        return CommandIconKind::AppCommandIcon{};
    }
    // A clipboard preview fills the whole 28-point frame in every context, where other clipped
    // images shrink to 22 points on an imported screen.
    if (isClipboardImagePreview(command)) {
        return CommandIconKind::ClippedImage{frameSize, clipboardPreviewCornerRadius};
    }
    return CommandIconKind::ClippedImage{metrics.tileSize, metrics.cornerRadius};
}

// An explicit tint does double duty on the glass tile: it replaces the category's colour and makes
// the tile prominent. Without one the category colours a faint tile.
CommandIconKind::Value symbolKind(const LauncherCommand& command, const CommandIconVisualMetrics& metrics) {
    const auto& icon = command.presentation().icon;
    if (icon.rendering == CommandIconRendering::standaloneSymbol) {
        return CommandIconKind::StandaloneCommandSymbol{
            icon.systemImage, icon.tint ? color(*icon.tint) : IconColor{SystemColor::secondary}, metrics};
    }
    return CommandIconKind::SymbolGlassIcon{icon.systemImage,
                                            icon.tint ? color(*icon.tint) : iconColor(command.identity().category),
                                            icon.tint.has_value(), metrics};
}

} // namespace

CommandIconKind::Value commandIconKind(const LauncherCommand& command, CommandIconPresentationContext context,
                                       bool hasResolvedImage) {
    const auto& icon = command.presentation().icon;
    const auto iconMetrics = metrics(context);
    if (icon.rendering == CommandIconRendering::progress) {
        return CommandIconKind::ProgressIndicator{};
    }
    if (const auto* colour = command.content().colorInterpretation()) {
        return CommandIconKind::ColorSwatchCommandIcon{
            SRGBColor{colour->red, colour->green, colour->blue, colour->alpha}};
    }
    if (isCalendarEvent(command)) {
        return CommandIconKind::CalendarCommandIcon{icon.systemImage};
    }
    // An address that does not parse is passed over, so the command still gets its local image or
    // symbol.
    if (icon.remoteURL && parsesAsURL(*icon.remoteURL)) {
        return CommandIconKind::RemoteCommandIcon{*icon.remoteURL, icon.systemImage, icon.mask, iconMetrics,
                                                  hasResolvedImage};
    }
    // The standaloneSymbol mode is looked at only in symbolKind, so a loaded image takes
    // precedence over it.
    return hasResolvedImage ? loadedImageKind(command, iconMetrics) : symbolKind(command, iconMetrics);
}

// For progress, colour and calendar commands with an image path both results are equal, since
// those checks come before hasResolvedImage is used.
CommandIconKinds commandIconKinds(const LauncherCommand& command, CommandIconPresentationContext context) {
    return {commandIconKind(command, context, false),
            loadsIconImage(command) ? std::optional(commandIconKind(command, context, true)) : std::nullopt};
}

bool isCalendarEvent(const LauncherCommand& command) {
    const auto& calendar = command.calendar();
    return command.identity().category == CommandCategory::calendarEvents ||
           (calendar && calendar->startDate.has_value()) ||
           command.execution().action.is<CommandAction::OpenSchedule>();
}

bool isClipboardImagePreview(const LauncherCommand& command) {
    const auto& localPath = command.presentation().icon.localPath;
    const auto* detail = command.content().detailDocument();
    // The path must be present before it is compared, so a clipboard entry without one never
    // counts as a preview.
    return command.identity().category == CommandCategory::clipboard && localPath && detail != nullptr &&
           detail->imagePath == localPath;
}

std::string iconLoadKey(const LauncherCommand& command) {
    // Absent parts become empty text but both separators stay, so the same text as a path or as a
    // remote address gives different keys.
    return command.id() + unitSeparator + iconFilePath(command).value_or("") + unitSeparator +
           command.presentation().icon.remoteURL.value_or("");
}

bool loadsIconImage(const LauncherCommand& command) {
    return iconFilePath(command).has_value();
}

} // namespace kestrovane
