#pragma once

#include "StoreFeature/ExtensionRuntimeClients.hpp"

#include <cstdint>
#include <functional>
#include <optional>

namespace kestrovane {

class DesktopPasteboard;
class MainExecutor;
class WorkerPool;

// What pasting into the application the user came from needs, all kept by
// reference or called on the main thread unless said otherwise.
struct ExtensionRuntimePasteboardDesktop {
    DesktopPasteboard& pasteboard;
    MainExecutor& main;
    WorkerPool& workers;
    // Hides the launcher panel; the completion runs once it is hidden.
    std::function<void(OnceCallable<void()> hidden)> hidePanel;
    // The process whose window was active before the panel showed, when known.
    std::function<std::optional<std::int32_t>()> previousApplicationProcess;
    // On a worker: types Ctrl+V into the process's window once it has the focus
    // again (EwmhKeyPoster, waiting at most a second); false when it could not.
    std::function<bool(std::int32_t processIdentifier)> postPasteKeys;
};

// The clipboard on the main thread. Pasting copies the text, hides the panel and
// types Ctrl+V into the application that was active before; where that cannot
// be done the text stays copied, nothing fails, and the completion says it was
// not pasted. Operations may be called from any thread; completions run on the
// main thread.
[[nodiscard]] ExtensionRuntimePasteboardClient
liveExtensionRuntimePasteboardClient(const ExtensionRuntimePasteboardDesktop& desktop);

// Types Ctrl+V into the process's window with XTest.
[[nodiscard]] bool postPasteKeysToProcess(std::int32_t processIdentifier);

} // namespace kestrovane
