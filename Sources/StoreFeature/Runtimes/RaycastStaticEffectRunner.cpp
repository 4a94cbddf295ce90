#include "StoreFeature/Runtimes/RaycastStaticEffectRunner.hpp"

#include "KestrovaneShared/MainExecutor.hpp"
#include "KestrovaneShared/URL.hpp"

#include <exception>
#include <utility>

namespace kestrovane {
namespace {

using Phase = CommandExecutionFeedback::Phase;

// Runs a main-thread effect there and hands its answer on.
template <typename Answer>
void onMain(MainExecutor* main, std::function<Answer()> effect, OnceCallable<void(Answer)> then) {
    if (!main || main->isCurrent()) {
        then(effect());
        return;
    }
    main->post([effect = std::move(effect), then = std::move(then)]() mutable { then(effect()); });
}

} // namespace

bool RaycastStaticEffectRunner::perform(const std::string& kind, const std::string& operand, const std::string& name,
                                        Completion& completion) const {
    if (kind == "open-url" && !URL::parsed(operand)) {
        completion(message("Invalid URL: " + operand, Phase::failure));
    } else if (kind == "open-url" || kind == "open-target") {
        open(operand, [target = operand, completion = std::move(completion)](bool opened) mutable {
            completion(opened ? message("Opened " + target) : message("Could not open " + target, Phase::failure));
        });
    } else if (kind == "copy-text") {
        copy(operand,
             [text = "Copied " + name, completion = std::move(completion)]() mutable { completion(message(text)); });
    } else if (kind == "paste-text") {
        paste(operand, [name, completion = std::move(completion)](bool pasted) mutable {
            completion(message(pastedOrCopied(pasted, name)));
        });
    } else if (kind == "trash-item") {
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
    onMain<bool>(
        mainExecutor,
        [reveal = effects.reveal, path] {
            if (reveal) {
                reveal(path);
            }
            return true;
        },
        [text = std::move(text), completion = std::move(completion)](bool) mutable { completion(message(text)); });
}

void RaycastStaticEffectRunner::open(const std::string& target, OnceCallable<void(bool)> opened) const {
    onMain<bool>(
        mainExecutor, [open = effects.open, target] { return open && open(target); }, std::move(opened));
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
    return ExtensionRuntimeResult::make(std::move(text), std::nullopt, std::nullopt, std::nullopt, std::nullopt, false,
                                        false, false, phase);
}

ExtensionRuntimeResult RaycastStaticEffectRunner::headsUpMessage(std::string text) {
    return ExtensionRuntimeResult::make(std::move(text), std::nullopt, std::nullopt, std::nullopt, std::nullopt, false,
                                        true, true, Phase::success);
}

} // namespace kestrovane
