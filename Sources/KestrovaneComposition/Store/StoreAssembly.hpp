#pragma once

#include "LauncherFeature/Search/LauncherPlatformActions.hpp"
#include "Platform/Store/StorePlatformFactory.hpp"

#include <memory>

namespace kestrovane {

class LauncherPanelController;
class QtRuntimePromptClient;
struct OpenerWatch;
struct SharedPlatform;

// The store graph of the running launcher: extensions paste into the window the
// panel was opened over, open through the desktop, ask their questions over the
// panel and close it; `hooks` tell the launcher and the settings what else they
// ask for (their own closing of the panel is filled in here). `panel` may be
// built after the graph; it is used only once extensions run, and it and
// `prompts` must outlive the graph.
[[nodiscard]] StorePlatform makeLauncherStorePlatform(SharedPlatform& shared, const OpenerWatch& openers,
                                                      LauncherPlatformActions platformActions,
                                                      QtRuntimePromptClient& prompts, LauncherPanelController& panel,
                                                      StoreLauncherHooks hooks);

} // namespace kestrovane
