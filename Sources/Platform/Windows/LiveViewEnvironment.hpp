#pragma once

class QQmlEngine;

namespace kestrovane {

// Gives `engine`'s views the system clock and the desktop's reduce-motion setting,
// followed as it changes.
void installLiveViewEnvironment(QQmlEngine& engine);

} // namespace kestrovane
