#pragma once

// The descriptor owner moved to the shared module; the composition still includes it from here.
#include "KestrovaneShared/FileDescriptor.hpp"
