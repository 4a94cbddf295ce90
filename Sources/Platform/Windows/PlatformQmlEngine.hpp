#pragma once

class QQmlEngine;

namespace kestrovane {

// The one QML engine of the shell's own windows (heads-up display, confetti), built
// on first use and owned by the application object, with the shell's QML types
// ("Kestrovane.Platform") registered. Main thread only.
[[nodiscard]] QQmlEngine& platformQmlEngine();

} // namespace kestrovane
