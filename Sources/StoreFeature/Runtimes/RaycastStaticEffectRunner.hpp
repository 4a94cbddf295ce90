#pragma once

#include "StoreFeature/ExtensionRuntimeClients.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceEffectClient.hpp"

#include <optional>
#include <string>

namespace kestrovane {

class MainExecutor;

// The desktop effects that static commands, static surfaces and stored values
// share, each answered with its result message. Failures carry the failure
// phase. `open` and `reveal` run on the main executor (inline when there is
// none or when already there); completions run where the effect ended.
struct RaycastStaticEffectRunner {
    using Completion = OnceCallable<void(std::optional<ExtensionRuntimeResult>)>;

    ExtensionRuntimePasteboardClient textPasteboard;
    RaycastStaticSurfaceEffectClient effects;
    // Lives as long as the runner.
    MainExecutor* mainExecutor = nullptr;

    // "open-url", "open-target", "copy-text", "paste-text" and "trash-item" on
    // `operand`, `name` being what copy, paste and trash messages name. False,
    // with the completion left alone, for any other kind.
    bool perform(const std::string& kind, const std::string& operand, const std::string& name,
                 Completion& completion) const;
    // Shows the path in the file manager and answers `text`.
    void reveal(const std::string& path, std::string text, Completion completion) const;
    // Whether the target was opened, under the opening rule of `effects.open`.
    void open(const std::string& target, OnceCallable<void(bool)> opened) const;
    void copy(std::string text, OnceCallable<void()> done) const;
    // Whether it was pasted: with no window to paste into the text is only copied.
    void paste(std::string text, OnceCallable<void(bool pasted)> done) const;

    // "Pasted <name>", or "Copied <name>" for a paste that found no window.
    [[nodiscard]] static std::string pastedOrCopied(bool pasted, const std::string& name);

    // A result with a message only.
    [[nodiscard]] static ExtensionRuntimeResult
    message(std::string text, CommandExecutionFeedback::Phase phase = CommandExecutionFeedback::Phase::success);
    // A message shown as a heads-up after the launcher is dismissed.
    [[nodiscard]] static ExtensionRuntimeResult headsUpMessage(std::string text);
};

} // namespace kestrovane
