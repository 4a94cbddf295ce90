#pragma once

#include "KestrovaneImages/KestrovaneIconClient.hpp"

#include <memory>

namespace kestrovane {

class ApplicationActivationCoordinator;
class SettingsModel;
class SettingsWindowController;

// The settings window over the shell's QML engine and the one settings model, light or
// dark as the desktop's colour scheme says, its applications' icons read through `icons`.
// The activation coordinator and the model must outlive it.
[[nodiscard]] std::unique_ptr<SettingsWindowController>
makeSettingsWindowController(ApplicationActivationCoordinator& activation, SettingsModel& model,
                             KestrovaneIconClient icons);

} // namespace kestrovane
