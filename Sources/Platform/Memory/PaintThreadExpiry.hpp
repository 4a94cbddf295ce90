#pragma once

#include <chrono>

namespace kestrovane {

// How long a thread that helped Qt paint stays once it has nothing to do.
inline constexpr std::chrono::milliseconds paintThreadIdleLifetime{2000};

// Qt's raster painter splits each large fill over its global thread pool, which starts
// a thread for every core and keeps each for 30 seconds after its last task. The
// launcher paints in short bursts (a show, a keystroke), so after one its helpers end
// once they have been idle for `paintThreadIdleLifetime`. Call it once the application
// object exists.
void endIdlePaintThreadsSoon();

} // namespace kestrovane
