#pragma once

#include "KestrovaneShared/OnceCallable.hpp"
#include "Platform/Store/JavaScript/GenericJSSnapshot.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// What a JavaScript command may ask the launcher to do outside its panel. Each
// operation calls its completion once done, from any thread.
struct GenericJSRuntimeEffectClient {
    // Opens a web address or file, with the named application when one is given;
    // the flag tells whether it was opened.
    std::function<void(const std::string& value, const std::optional<std::string>& application,
                       OnceCallable<void(bool)> completion)>
        open;
    std::function<void(const std::string& text, OnceCallable<void()> completion)> copy;
    // Returns once the launcher panel is hidden.
    std::function<void(OnceCallable<void()> completion)> closeMainWindow;
};

// Carries out a snapshot's "open", "copy" and "close-main-window" effects one
// after the other, each once the one before has finished; other kinds, and an
// open or copy without a value, are skipped. Nothing is reported: `finished`
// runs after the last effect.
void performGenericJSEffects(std::vector<GenericJSEffect> effects, GenericJSRuntimeEffectClient client,
                             OnceCallable<void()> finished);

} // namespace kestrovane
