/*
 * Turns now-playing results into palette actions. The id made here from the result's kind is what
 * LauncherMediaInteractionCoordinator later compares to decide what a chosen action does, so both
 * must use the same constants.
 */
#include "LauncherFeature/Media/LauncherMediaActionMapper.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "LauncherFeature/Media/LauncherMediaActionID.hpp"

namespace kestrovane::LauncherMediaActionMapper {

// There is one handler per kind and no catch-all, so a kind added to the variant needs an id here
// before this compiles. Only the output device puts data of its own into the id.
std::string actionID(const MediaPlaybackActionKind& kind) {
    using Kind = MediaPlaybackActionKind;
    return std::visit(
        Overloaded{
            [](const Kind::OutputDevice& device) { return LauncherMediaActionID::outputDevice(device.id); },
            [](const Kind::OpenPlayer&) { return std::string(LauncherMediaActionID::openPlayer); },
            [](const Kind::PlayPause&) { return std::string(LauncherMediaActionID::playPause); },
            [](const Kind::Previous&) { return std::string(LauncherMediaActionID::previous); },
            [](const Kind::Next&) { return std::string(LauncherMediaActionID::next); },
            [](const Kind::SeekBackward&) { return std::string(LauncherMediaActionID::seekBackward); },
            [](const Kind::SeekForward&) { return std::string(LauncherMediaActionID::seekForward); },
        },
        kind.value);
}

// Copies the texts, images and flags as they are. The shortcut is parsed from its text only if the
// result has one.
LauncherAction launcherAction(const MediaPlaybackActionResult& result) {
    return {
        .id = actionID(result.kind),
        .title = result.title,
        .subtitle = result.subtitle,
        .systemImage = result.systemImage,
        .iconPath = result.iconPath,
        .iconTint = std::nullopt,
        .shortcut = result.shortcut ? LauncherKeyboardShortcut::parse(*result.shortcut) : std::nullopt,
        .isActive = result.isActive,
        .commandAction = CommandAction::Noop{},
        .dismissesLauncher = result.dismissesLauncher,
        .startsNewSection = false,
    };
}

} // namespace kestrovane::LauncherMediaActionMapper
