#pragma once

#include "StoreFeature/Runtimes/RaycastStaticSurfaceEffectClient.hpp"

namespace kestrovane {

class DesktopWorkspace;
class StoreFileSystem;

// The native runtimes' desktop effects over the desktop workspace and the
// store's file system, both kept by reference.
[[nodiscard]] RaycastStaticSurfaceEffectClient liveRaycastStaticSurfaceEffectClient(DesktopWorkspace& workspace,
                                                                                    const StoreFileSystem& fileSystem);

} // namespace kestrovane
