#pragma once

#include "StoreFeature/JavaScript/GenericJSClipboardReader.hpp"

namespace kestrovane {

// The clipboard reader for the session this program runs in, with the programs on PATH now.
[[nodiscard]] GenericJSClipboardReader liveGenericJSClipboardReader();

} // namespace kestrovane
