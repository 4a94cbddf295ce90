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
// phase and say why in the user's words; completions run where the effect ended.
struct RaycastStaticEffectRunner {
    using Completion = OnceCallable<void(std::optional<ExtensionRuntimeResult>)>;

    ExtensionRuntimePasteboardClient textPasteboard;
    RaycastStaticSurfaceEffectClient effects;
    // Where the static actions ask their prompts; lives as long as the runner.
    MainExecutor* mainExecutor = nullptr;

    // "open-url", "open-target", "copy-text", "paste-text" and "trash-item" on
    // `operand`, `name` being what copy, paste and trash messages name. False,
    // with the completion left alone, for any other kind.
    bool perform(const std::string& kind, const std::string& operand, const std::string& name,
                 Completion& completion) const;
    // Shows the path in the file manager and answers `text`, or why it is not shown.
    void reveal(const std::string& path, std::string text, Completion completion) const;
    // Why the target did not open, under the opening rule of `effects.open`;
    // nothing when it did.
    void open(const std::string& target, RaycastStaticSurfaceEffectClient::Answer opened) const;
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
