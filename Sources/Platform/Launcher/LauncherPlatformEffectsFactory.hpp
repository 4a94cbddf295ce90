#pragma once

#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"
#include "LauncherFeature/Search/LauncherPlatformActions.hpp"

#include <functional>

namespace kestrovane {

class DesktopPasteboard;
class DesktopWorkspace;
class MainExecutor;
class WorkerPool;

// The live platform actions of the launcher: addresses and applications through
// the desktop workspace, the clipboard, the heads-up display and the confetti.
namespace LauncherPlatformEffectsFactory {

// A launcher feedback as the heads-up display shows it: failures as warnings for
// 4.5 s, everything else neutral for 2.6 s, the subtitle also as the detail line.
[[nodiscard]] KestrovaneHUDPresentation hudPresentation(const LauncherHUDFeedback& feedback);

// Work that may block (starting programs, reading desktop entries) runs on `pool`;
// answers come back through `main`.
[[nodiscard]] LauncherPlatformActions live(std::function<void(const KestrovaneHUDPresentation&)> showHUD,
                                           std::function<void()> showConfetti, DesktopWorkspace& workspace,
                                           DesktopPasteboard& pasteboard, MainExecutor& main, WorkerPool& pool);

} // namespace LauncherPlatformEffectsFactory

} // namespace kestrovane
