#pragma once

#include "FileSearchFeature/FileTypeDescriptionClient.hpp"

namespace kestrovane {

// File type descriptions from the shared MIME database, in the user's language.
[[nodiscard]] FileTypeDescriptionClient liveFileTypeDescriptionClient();

} // namespace kestrovane
