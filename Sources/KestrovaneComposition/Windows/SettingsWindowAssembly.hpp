#pragma once

#include <memory>

namespace kestrovane {

class ApplicationActivationCoordinator;
class SettingsModel;
class SettingsWindowController;

// The settings window over the shell's QML engine and the one settings model, light or
// dark as the desktop's colour scheme says. Both arguments must outlive it.
[[nodiscard]] std::unique_ptr<SettingsWindowController>
makeSettingsWindowController(ApplicationActivationCoordinator& activation, SettingsModel& model);

} // namespace kestrovane
