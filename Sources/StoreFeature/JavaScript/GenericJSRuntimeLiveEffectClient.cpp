/*
 * Adapts the desktop services to the effect client's operations: opening an address and hiding the
 * panel are posted to the main executor, while copying and pasting call their service straight
 * from the calling thread.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeLiveEffectClient.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"

#include <memory>

namespace kestrovane {

GenericJSRuntimeEffectClient liveGenericJSRuntimeEffectClient(MainExecutor& main,
                                                              GenericJSRuntimeEffectServices services) {
    // The four closures share one copy of the services, which lives as long as any of them. The
    // executor is held by reference and must outlive the client.
    const auto shared = std::make_shared<const GenericJSRuntimeEffectServices>(std::move(services));
    return {
        .open =
            [&main, shared](const std::string& value, const std::optional<std::string>& application,
                            OnceCallable<void(std::optional<std::string>)> completion) {
                // The strings are captured by value, as the references may be gone when the task
                // runs; mutable lets the completion be moved out.
                main.post([shared, value, application, completion = std::move(completion)]() mutable {
                    shared->openURL(value, application, std::move(completion));
                });
            },
        .copy = [shared](const std::string& text,
                         OnceCallable<void()> completion) { shared->copyText(text, std::move(completion)); },
        .paste = [shared](const std::string& text,
                          OnceCallable<void(bool)> completion) { shared->pasteText(text, std::move(completion)); },
        .closeMainWindow =
            [&main, shared](OnceCallable<void()> completion) {
                main.post([shared, completion = std::move(completion)]() mutable {
                    shared->hidePanel(std::move(completion));
                });
            },
    };
}

} // namespace kestrovane
