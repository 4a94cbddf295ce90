#pragma once

#include "StoreFeature/Runtimes/RaycastStaticSurfaceEffectClient.hpp"

namespace kestrovane {

struct OpenerWatch;
class StoreFileSystem;

// The native runtimes' desktop effects over the desktop's openers and the
// store's file system, kept by reference.
[[nodiscard]] RaycastStaticSurfaceEffectClient liveRaycastStaticSurfaceEffectClient(OpenerWatch openers,
                                                                                    const StoreFileSystem& fileSystem);

} // namespace kestrovane
