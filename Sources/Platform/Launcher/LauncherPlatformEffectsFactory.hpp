#pragma once

#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"
#include "LauncherFeature/Search/LauncherPlatformActions.hpp"
#include "Platform/Workspace/OpenerWatch.hpp"

#include <functional>

namespace kestrovane {

class DesktopPasteboard;

// The live platform actions of the launcher: addresses and applications through
// the desktop workspace, the clipboard, the heads-up display and the confetti.
namespace LauncherPlatformEffectsFactory {

// A launcher feedback as the heads-up display shows it: failures as warnings for
// 4.5 s, everything else neutral for 2.6 s, the subtitle also as the detail line.
[[nodiscard]] KestrovaneHUDPresentation hudPresentation(const LauncherHUDFeedback& feedback);

// Over the openers' workspace. Work that may block (starting programs, reading
// desktop entries) runs on their pool; answers come back through their main executor.
[[nodiscard]] LauncherPlatformActions live(std::function<void(const KestrovaneHUDPresentation&)> showHUD,
                                           std::function<void()> showConfetti, OpenerWatch openers,
                                           DesktopPasteboard& pasteboard);

} // namespace LauncherPlatformEffectsFactory

} // namespace kestrovane
