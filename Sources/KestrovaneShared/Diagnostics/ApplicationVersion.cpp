/*
 * Answers with the text of KESTROVANE_VERSION, which the build must define.
 */
#include "KestrovaneShared/Diagnostics/ApplicationVersion.hpp"

namespace kestrovane {

std::string_view applicationVersion() {
    return KESTROVANE_VERSION;
}

} // namespace kestrovane
