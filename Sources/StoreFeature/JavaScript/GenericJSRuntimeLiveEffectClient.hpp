#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeEffectPerformer.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

class MainExecutor;

// The desktop services a JavaScript command's effects reach.
struct GenericJSRuntimeEffectServices {
    // On the main thread: opens the address or path, with the named application
    // when one is given, and answers on the main thread why it did not open.
    std::function<void(const std::string& address, const std::optional<std::string>& application,
                       OnceCallable<void(std::optional<std::string> failure)> answer)>
        openURL;
    // From any thread: copies the text and calls `copied` on the main thread.
    std::function<void(std::string text, OnceCallable<void()> copied)> copyText;
    // From any thread: copies the text, pastes it into the window that was active
    // before the launcher, and calls `done` on the main thread with whether it
    // was pasted.
    std::function<void(std::string text, OnceCallable<void(bool pasted)> done)> pasteText;
    // On the main thread: hides the launcher panel and calls `hidden` once it is.
    std::function<void(OnceCallable<void()> hidden)> hidePanel;
};

// The effect client over the desktop: every operation completes on the main thread.
[[nodiscard]] GenericJSRuntimeEffectClient liveGenericJSRuntimeEffectClient(MainExecutor& main,
                                                                            GenericJSRuntimeEffectServices services);

} // namespace kestrovane
