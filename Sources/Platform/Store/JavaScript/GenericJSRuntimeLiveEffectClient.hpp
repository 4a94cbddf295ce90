#pragma once

#include "KestrovaneShared/OnceCallable.hpp"
#include "Platform/Store/JavaScript/GenericJSRuntimeEffectPerformer.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

class MainExecutor;

// The desktop services a JavaScript command's effects reach; each is called on the
// main thread.
struct GenericJSRuntimeEffectServices {
    // Opens the address or path, with the named application when one is given; whether it opened.
    std::function<bool(const std::string& address, const std::optional<std::string>& application)> openURL;
    std::function<void(const std::string& text)> copyText;
    // Hides the launcher panel and calls `hidden` once it is.
    std::function<void(OnceCallable<void()> hidden)> hidePanel;
};

// The effect client over the desktop: every operation hops to the main thread and
// completes there; an "open" opens only what extension output may open
// (openableOutsideTarget) and answers false for anything else.
[[nodiscard]] GenericJSRuntimeEffectClient liveGenericJSRuntimeEffectClient(MainExecutor& main,
                                                                            GenericJSRuntimeEffectServices services);

} // namespace kestrovane
