#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// What a JavaScript command may ask the launcher to do outside its panel. Each
// operation calls its completion once done, from any thread.
struct GenericJSRuntimeEffectClient {
    // Opens a web address or file, with the named application when one is given,
    // and answers why it did not open; nothing when it did.
    std::function<void(const std::string& value, const std::optional<std::string>& application,
                       OnceCallable<void(std::optional<std::string> failure)> completion)>
        open;
    std::function<void(const std::string& text, OnceCallable<void()> completion)> copy;
    // Copies the text and pastes it into the window that was active before the
    // launcher; the flag tells whether it was pasted or only copied.
    std::function<void(const std::string& text, OnceCallable<void(bool pasted)> completion)> paste;
    // Returns once the launcher panel is hidden.
    std::function<void(OnceCallable<void()> completion)> closeMainWindow;
};

// What carrying out a snapshot's effects came to.
struct GenericJSPerformedEffects {
    // A paste found no window to paste into: its text is only on the clipboard.
    bool pasteOnlyCopied = false;
    // Why the first open that failed did not open.
    std::optional<std::string> openFailure;
};

// Carries out a snapshot's "open", "copy", "paste" and "close-main-window"
// effects one after the other, each once the one before has finished; other
// kinds, and an open, copy or paste without a value, are skipped. `finished` runs
// after the last effect.
void performGenericJSEffects(std::vector<GenericJSEffect> effects, GenericJSRuntimeEffectClient client,
                             OnceCallable<void(GenericJSPerformedEffects)> finished);

} // namespace kestrovane
