#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"

#include <functional>

namespace kestrovane {

// Calls `handler` on the main thread whenever a screen is added or removed, the
// primary screen changes or any screen's geometry or usable area changes. The
// returned connection stops it.
[[nodiscard]] SignalConnection observeScreenChanges(std::function<void()> handler);

} // namespace kestrovane
