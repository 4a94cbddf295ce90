/*
 * Passes each change of the palette's focus state on to QML as the single signal both properties
 * share.
 */
#include "LauncherFeature/Views/Menus/ActionPaletteFocusController.hpp"

namespace kestrovane {

// The connection is made from `focus_`, which is declared first and therefore built before it and
// destroyed after it.
ActionPaletteFocusController::ActionPaletteFocusController(MainExecutor& main, LauncherViewLifecycleBridge* bridge,
                                                           QObject* parent)
    : QObject(parent), focus_(main, bridge),
      stateConnection_(focus_.changed.connect([this] { Q_EMIT stateChanged(); })) {}

} // namespace kestrovane
