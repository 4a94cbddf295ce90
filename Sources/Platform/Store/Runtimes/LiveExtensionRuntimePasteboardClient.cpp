/*
 * Serves clipboard reads, copies and pastes for extensions by posting each to the main executor. A
 * paste moves between threads: it writes the text and hides the panel on the main thread, types
 * the keys on a worker, then returns to the main thread with the result.
 */
#include "Platform/Store/Runtimes/LiveExtensionRuntimePasteboardClient.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "Platform/Pasteboard/DesktopPasteboard.hpp"
#include "Platform/X11/EwmhKeyPoster.hpp"

#include <X11/keysym.h>

namespace kestrovane {

ExtensionRuntimePasteboardClient
liveExtensionRuntimePasteboardClient(const ExtensionRuntimePasteboardDesktop& desktop) {
    // One copy shared by the closures and their pending tasks. It keeps the callables alive, but
    // the pasteboard, executor and pool are still references that must outlive them.
    auto shared = std::make_shared<const ExtensionRuntimePasteboardDesktop>(desktop);
    return {
        .readText =
            [shared](OnceCallable<void(std::optional<std::string>)> completion) {
                shared->main.post([shared, completion = std::move(completion)]() mutable {
                    completion(shared->pasteboard.readString());
                });
            },
        .copyText =
            [shared](std::string text, OnceCallable<void()> completion) {
                shared->main.post([shared, text = std::move(text), completion = std::move(completion)]() mutable {
                    shared->pasteboard.writeString(text);
                    completion();
                });
            },
        .pasteText =
            [shared](std::string text, OnceCallable<void(bool)> completion) {
                shared->main.post([shared, text = std::move(text), completion = std::move(completion)]() mutable {
                    shared->pasteboard.writeString(text);
                    const auto process =
                        shared->previousApplicationProcess ? shared->previousApplicationProcess() : std::nullopt;
                    // Checked after the text is written, so it stays copied, and before hiding, so
                    // the panel stays up when there is nowhere to paste.
                    if (!process || !shared->hidePanel || !shared->postPasteKeys) {
                        completion(false);
                        return;
                    }
                    shared->hidePanel([shared, process = *process, completion = std::move(completion)]() mutable {
                        // Started only once the panel is hidden, and on a worker because typing
                        // may wait for the window to regain focus, which would block the main
                        // thread.
                        shared->workers.submit([shared, process, completion = std::move(completion)]() mutable {
                            // A paste that could not be typed leaves the text on the clipboard.
                            const bool pasted = shared->postPasteKeys(process);
                            shared->main.post(
                                [completion = std::move(completion), pasted]() mutable { completion(pasted); });
                        });
                    });
                });
            },
    };
}

bool postPasteKeysToProcess(std::int32_t processIdentifier) {
    return EwmhKeyPoster::postToProcess(processIdentifier,
                                        X11Key{.keysym = XK_v, .modifiers = LinuxKeyMapping::controlMask});
}

} // namespace kestrovane
