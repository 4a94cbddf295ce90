#pragma once

#include "KestrovaneShared/OnceCallable.hpp"
#include "Platform/Store/JavaScript/GenericJSRuntimeEffectPerformer.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

class MainExecutor;

// The desktop services a JavaScript command's effects reach; each is called on the
// main thread.
struct GenericJSRuntimeEffectServices {
    // Opens the address, with the named application when one is given; whether it opened.
    std::function<bool(const std::string& address, const std::optional<std::string>& application)> openURL;
    std::function<void(const std::string& text)> copyText;
    // Hides the launcher panel and calls `hidden` once it is.
    std::function<void(OnceCallable<void()> hidden)> hidePanel;
};

// The address an "open" effect's value stands for: an http, https or mailto
// address as written, an absolute path as its file address. None for anything
// else, so extension output never opens another scheme.
[[nodiscard]] std::optional<std::string> genericJSEffectAddress(std::string_view value);

// The effect client over the desktop: every operation hops to the main thread and
// completes there; an open of a value that gives no address answers false.
[[nodiscard]] GenericJSRuntimeEffectClient liveGenericJSRuntimeEffectClient(MainExecutor& main,
                                                                            GenericJSRuntimeEffectServices services);

} // namespace kestrovane
