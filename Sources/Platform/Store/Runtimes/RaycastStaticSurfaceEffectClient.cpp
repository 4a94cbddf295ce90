/*
 * Turns the things a static translation can ask of the desktop (open, reveal, trash, preview) into
 * a set of callbacks. Open, reveal and preview report through an Answer, where no value means
 * success and a text is the reason for failure. Trash has no Answer, so its failure reaches the
 * caller as an exception.
 */
#include "Platform/Store/Runtimes/RaycastStaticSurfaceEffectClient.hpp"

#include "KestrovaneShared/PathResolver.hpp"
#include "Platform/Store/Runtimes/ExtensionRuntimeOutsideTarget.hpp"
#include "Platform/Store/StoreFileSystem.hpp"
#include "Platform/Workspace/OpenerWatch.hpp"

#include <stdexcept>

namespace kestrovane {

namespace {

using Answer = RaycastStaticSurfaceEffectClient::Answer;

// Adapts an Answer to the watcher's completion: no failure becomes no value, and a failure is cut
// down to its message. The lambda is mutable because calling the moved-in answer may change it.
OpenerWatch::Completion answering(Answer answer) {
    return [answer = std::move(answer)](std::optional<AsyncFailure> failure) mutable {
        answer(failure ? std::optional(failure->message()) : std::nullopt);
    };
}

} // namespace

// The trash callback keeps a reference to fileSystem, so that object must outlive the returned
// client; openers is copied into the callbacks.
RaycastStaticSurfaceEffectClient RaycastStaticSurfaceEffectClient::live(OpenerWatch openers,
                                                                        const StoreFileSystem& fileSystem) {
    return {
        .open =
            [openers](const std::string& target, Answer answer) {
                if (const auto openable = openableOutsideTarget(target)) {
                    openers.open(*openable, answering(std::move(answer)));
                } else {
                    answer(outsideTargetRefusal(target));
                }
            },
        .reveal =
            [openers](const std::string& path, Answer answer) {
                openers.reveal(PathResolver::expandingTilde(path), answering(std::move(answer)));
            },
        .trash = [&fileSystem](const std::string& path) { fileSystem.trashItem(PathResolver::expandingTilde(path)); },
        .quickLook =
            [openers](const std::string& path, Answer answer) {
                // Where no previewer answers the workspace opens the file instead.
                if (const auto openable = openableOutsideTarget(PathResolver::expandingTilde(path))) {
                    openers.preview(*openable, answering(std::move(answer)));
                } else {
                    // The refusal names the path as it was passed in, although the check above
                    // used the expanded one.
                    answer(outsideTargetRefusal(path));
                }
            },
    };
}

// Each callback fails at once, trash by throwing, so callers meet the same failure paths as with
// the live client.
RaycastStaticSurfaceEffectClient RaycastStaticSurfaceEffectClient::inert() {
    return {
        .open = [](const std::string&, Answer answer) { answer("There is no desktop to open it with."); },
        .reveal = [](const std::string&, Answer answer) { answer("There is no file manager to show it in."); },
        .trash =
            [](const std::string&) { throw std::runtime_error("There is no desktop to move items to the trash."); },
        .quickLook = [](const std::string&, Answer answer) { answer("There is no desktop to preview it with."); },
    };
}

} // namespace kestrovane
