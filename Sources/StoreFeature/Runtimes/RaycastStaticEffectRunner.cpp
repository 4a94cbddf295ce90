/*
 * Carries out desktop effects through clients that may be unset and turns the outcomes into result
 * messages. perform chooses the effect by its kind string and passes opening, copying and pasting
 * to the methods of those names. The completion moves into the callback handed to the client, so
 * the result arrives when the client answers, which may be after the call has returned.
 */
#include "StoreFeature/Runtimes/RaycastStaticEffectRunner.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"

#include <exception>
#include <utility>

namespace kestrovane {
namespace {

using Phase = CommandExecutionFeedback::Phase;

} // namespace

// The completion is taken by reference so that a caller still holds it when the kind is unknown
// and can answer in another way. Once this returns true the completion is used up or handed on,
// and must not be called again.
bool RaycastStaticEffectRunner::perform(const std::string& kind, const std::string& operand, const std::string& name,
                                        Completion& completion) const {
    // Only "open-url" has to parse as a URL. An "open-target" operand goes on unchecked, so it may
    // be something else.
    if (kind == "open-url" && !URL::parsed(operand)) {
        completion(message("Invalid URL: " + operand, Phase::failure));
    } else if (kind == "open-url" || kind == "open-target") {
        open(operand,
             [target = operand, completion = std::move(completion)](std::optional<std::string> failure) mutable {
                 completion(failure ? message(std::move(*failure), Phase::failure) : message("Opened " + target));
             });
    } else if (kind == "copy-text") {
        copy(operand,
             [text = "Copied " + name, completion = std::move(completion)]() mutable { completion(message(text)); });
    } else if (kind == "paste-text") {
        paste(operand, [name, completion = std::move(completion)](bool pasted) mutable {
            completion(message(pastedOrCopied(pasted, name)));
        });
    } else if (kind == "trash-item") {
        // Trashing reports its failure by throwing, unlike the clients that answer through a
        // callback, so the exception is turned into a message here.
        try {
            if (effects.trash) {
                effects.trash(operand);
            }
            completion(message("Trashed " + name));
        } catch (const std::exception& error) {
            completion(message("Could not trash " + operand + ": " + error.what(), Phase::failure));
        }
    } else {
        return false;
    }
    return true;
}

void RaycastStaticEffectRunner::reveal(const std::string& path, std::string text, Completion completion) const {
    if (!effects.reveal) {
        completion(message("There is no file manager to show " + path + " in.", Phase::failure));
        return;
    }
    // The text is used only when the client gives no failure reason.
    effects.reveal(
        path, [text = std::move(text), completion = std::move(completion)](std::optional<std::string> failure) mutable {
            completion(failure ? message(std::move(*failure), Phase::failure) : message(std::move(text)));
        });
}

void RaycastStaticEffectRunner::open(const std::string& target, RaycastStaticSurfaceEffectClient::Answer opened) const {
    if (!effects.open) {
        // A missing client is answered with a reason, just like a failed opening, so callers
        // handle both in one path.
        opened("There is no desktop to open " + target + " with.");
        return;
    }
    effects.open(target, std::move(opened));
}

void RaycastStaticEffectRunner::copy(std::string text, OnceCallable<void()> done) const {
    if (textPasteboard.copyText) {
        textPasteboard.copyText(std::move(text), std::move(done));
    } else {
        done();
    }
}

void RaycastStaticEffectRunner::paste(std::string text, OnceCallable<void(bool pasted)> done) const {
    if (textPasteboard.pasteText) {
        textPasteboard.pasteText(std::move(text), std::move(done));
    } else {
        done(false);
    }
}

std::string RaycastStaticEffectRunner::pastedOrCopied(bool pasted, const std::string& name) {
    return (pasted ? "Pasted " : "Copied ") + name;
}

ExtensionRuntimeResult RaycastStaticEffectRunner::message(std::string text, CommandExecutionFeedback::Phase phase) {
    return ExtensionRuntimeResult{.message = std::move(text), .feedbackPhase = phase};
}

ExtensionRuntimeResult RaycastStaticEffectRunner::headsUpMessage(std::string text) {
    return ExtensionRuntimeResult{
        .message = std::move(text),
        .effects = {ExtensionRuntimeEffect::dismissLauncher, ExtensionRuntimeEffect::showHUD}};
}

} // namespace kestrovane
