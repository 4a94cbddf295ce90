#pragma once

#include "KestrovaneImages/KestrovaneIconClient.hpp"

#include <functional>
#include <memory>

namespace kestrovane {

class ApplicationActivationCoordinator;
class SettingsModel;
class SettingsWindowController;

// The settings window over the shell's QML engine and the one settings model, light or
// dark as the desktop's colour scheme says, its applications' icons read through `icons`.
// Its shortcut recorders read keys by the X keyboard layout and call
// `setShortcutRecording` as they start and stop. The activation coordinator and the
// model must outlive it.
[[nodiscard]] std::unique_ptr<SettingsWindowController>
makeSettingsWindowController(ApplicationActivationCoordinator& activation, SettingsModel& model,
                             KestrovaneIconClient icons, std::function<void(bool isRecording)> setShortcutRecording);

} // namespace kestrovane
