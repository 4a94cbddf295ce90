/*
 * Binds desktop effects to the openers and the store's file system. Opening and previewing first
 * ask openableOutsideTarget for something they may hand on, and answer with a refusal straight
 * away when it yields nothing. Otherwise the answer travels with the opener call and is given from
 * there. The opener callbacks carry their own copy of the openers, while trashing captures the
 * file system by reference, so the file system must outlive the returned client.
 */
#include "Platform/Store/Runtimes/LiveRaycastStaticSurfaceEffectClient.hpp"

#include "KestrovaneShared/Files/PathResolver.hpp"
#include "Platform/Workspace/OpenerWatch.hpp"
#include "StoreFeature/Runtimes/ExtensionRuntimeOutsideTarget.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

namespace kestrovane {

namespace {

using Answer = RaycastStaticSurfaceEffectClient::Answer;

} // namespace

RaycastStaticSurfaceEffectClient liveRaycastStaticSurfaceEffectClient(OpenerWatch openers,
                                                                      const StoreFileSystem& fileSystem) {
    return {
        .open =
            [openers](const std::string& target, Answer answer) {
                if (const auto openable = openableOutsideTarget(target)) {
                    openers.open(*openable, OpenerWatch::answering(std::move(answer)));
                } else {
                    answer(outsideTargetRefusal(target));
                }
            },
        .reveal =
            [openers](const std::string& path, Answer answer) {
                openers.reveal(PathResolver::expandingTilde(path), OpenerWatch::answering(std::move(answer)));
            },
        .trash = [&fileSystem](const std::string& path) { fileSystem.trashItem(PathResolver::expandingTilde(path)); },
        .quickLook =
            [openers](const std::string& path, Answer answer) {
                // Where no previewer answers the workspace opens the file instead.
                if (const auto openable = openableOutsideTarget(PathResolver::expandingTilde(path))) {
                    openers.preview(*openable, OpenerWatch::answering(std::move(answer)));
                } else {
                    // The refusal is built from the path as the caller wrote it, not from the
                    // tilde-expanded form that was checked.
                    answer(outsideTargetRefusal(path));
                }
            },
    };
}

} // namespace kestrovane
