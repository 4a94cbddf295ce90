#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"

#include <string>

namespace kestrovane {

struct SystemCommandEnvironment;

// The action behind each built-in system command on the desktop described: a
// standard program started without outside input, or work the launcher does
// itself (emptying the trash). Where the desktop offers no way, the action fails
// with a sentence saying why, so running the command reports failure rather than
// pretending it worked.
namespace SystemCommandActions {

[[nodiscard]] CommandAction lockScreen(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction sleep(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction showDesktop(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction startScreenSaver(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction turnDisplayOff(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction toggleAppearance(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction toggleHiddenFiles(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction emptyTrash(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction openTrash(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction muteVolume(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction toggleMute(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction volumeUp(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction volumeDown(const SystemCommandEnvironment& environment);
// Sets the output to `percent` (0 to 100) and mutes it exactly when that is 0.
[[nodiscard]] CommandAction setVolume(const SystemCommandEnvironment& environment, int percent);
[[nodiscard]] CommandAction hideOtherApplications(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction unhideAllApplications(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction ejectAllDisks(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction quitAllApplications(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction logOut(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction restart(const SystemCommandEnvironment& environment);
[[nodiscard]] CommandAction shutDown(const SystemCommandEnvironment& environment);

// The action that only fails, with `message` as the reason; no program runs.
[[nodiscard]] CommandAction unavailable(const std::string& message);
[[nodiscard]] bool isUnavailable(const CommandAction& action);

} // namespace SystemCommandActions
} // namespace kestrovane
