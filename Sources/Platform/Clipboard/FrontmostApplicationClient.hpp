#pragma once

#include "ClipboardFeature/ClipboardCapture.hpp"

#include <memory>

namespace kestrovane {

class ClipboardSourceApplicationMatcher;

// The application of the active window (_NET_ACTIVE_WINDOW on X11), matched to
// its desktop entry; none without X, for an unknown window, or for this process.
[[nodiscard]] ClipboardSourceApplicationClient
liveClipboardSourceApplications(std::shared_ptr<const ClipboardSourceApplicationMatcher> matcher);

} // namespace kestrovane
