#pragma once

#include "KestrovaneShared/Diagnostics/Logger.hpp"

namespace kestrovane {

// The log of links handed from one launch to the running instance.
inline const Logger& deepLinksLogger() {
    static const Logger instance("DeepLinks");
    return instance;
}

} // namespace kestrovane
