#include "Platform/Store/Runtimes/LiveRaycastStaticSurfaceEffectClient.hpp"

#include "KestrovaneShared/PathResolver.hpp"
#include "Platform/Workspace/DesktopWorkspace.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeOutsideTarget.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

namespace kestrovane {

RaycastStaticSurfaceEffectClient liveRaycastStaticSurfaceEffectClient(DesktopWorkspace& workspace,
                                                                      const StoreFileSystem& fileSystem) {
    return {
        .open =
            [&workspace](const std::string& target) {
                const auto openable = openableOutsideTarget(target);
                if (!openable) {
                    return false;
                }
                try {
                    workspace.open(*openable);
                    return true;
                } catch (const DesktopWorkspaceError&) {
                    return false;
                }
            },
        .reveal =
            [&workspace](const std::string& path) {
                try {
                    (void)workspace.reveal(PathResolver::expandingTilde(path));
                } catch (const DesktopWorkspaceError&) {
                }
            },
        .trash = [&fileSystem](const std::string& path) { fileSystem.trashItem(PathResolver::expandingTilde(path)); },
        .quickLook =
            [&workspace](const std::string& path) {
                // Where no previewer answers the workspace opens the file instead.
                const auto openable = openableOutsideTarget(PathResolver::expandingTilde(path));
                if (!openable) {
                    return false;
                }
                try {
                    (void)workspace.preview(*openable);
                    return true;
                } catch (const DesktopWorkspaceError&) {
                    return false;
                }
            },
    };
}

} // namespace kestrovane
