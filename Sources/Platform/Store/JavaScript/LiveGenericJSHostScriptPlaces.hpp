#pragma once

#include "StoreFeature/JavaScript/GenericJSHostScript.hpp"

namespace kestrovane {

// The running program's folder and this build's copy of the host script.
[[nodiscard]] GenericJSHostScriptPlaces liveGenericJSHostScriptPlaces();

} // namespace kestrovane
