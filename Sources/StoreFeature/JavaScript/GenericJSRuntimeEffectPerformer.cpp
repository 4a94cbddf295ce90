/*
 * Runs a snapshot's effects as a chain of asynchronous steps. Each started operation receives a
 * completion that resumes the walk at the next index, and the results gather in one shared state
 * until the end of the list hands them to the caller. An operation that does not call its
 * completion stops the chain there, and `finished` does not run.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeEffectPerformer.hpp"

#include <memory>

namespace kestrovane {
namespace {

// Shared by the completions, which keep it alive after performGenericJSEffects has returned.
struct Performance {
    std::vector<GenericJSEffect> effects;
    GenericJSRuntimeEffectClient client;
    OnceCallable<void(GenericJSPerformedEffects)> finished;
    GenericJSPerformedEffects performed{};
};

// The loop itself only steps over skipped effects: after starting one it returns, and the
// completion goes on from there. An empty list finishes immediately.
void performFrom(const std::shared_ptr<Performance>& performance, std::size_t index) {
    for (; index < performance->effects.size(); ++index) {
        const auto& effect = performance->effects[index];
        auto next = [performance, index] { performFrom(performance, index + 1); };
        if (effect.kind == "open" && effect.value) {
            performance->client.open(*effect.value, effect.application,
                                     [performance, next](std::optional<std::string> failure) {
                                         // Only the first failure is kept, and a failed open does
                                         // not stop the effects after it.
                                         auto& performed = performance->performed;
                                         if (failure && !performed.openFailure) {
                                             performed.openFailure = std::move(failure);
                                         }
                                         next();
                                     });
            return;
        }
        if (effect.kind == "copy" && effect.value) {
            performance->client.copy(*effect.value, next);
            return;
        }
        if (effect.kind == "paste" && effect.value) {
            performance->client.paste(*effect.value, [performance, next](bool pasted) {
                // Stays set once a paste was only copied, whatever later pastes do.
                performance->performed.pasteOnlyCopied = performance->performed.pasteOnlyCopied || !pasted;
                next();
            });
            return;
        }
        if (effect.kind == "close-main-window") {
            performance->client.closeMainWindow(next);
            return;
        }
    }
    performance->finished(std::move(performance->performed));
}

} // namespace

void performGenericJSEffects(std::vector<GenericJSEffect> effects, GenericJSRuntimeEffectClient client,
                             OnceCallable<void(GenericJSPerformedEffects)> finished) {
    performFrom(std::make_shared<Performance>(Performance{std::move(effects), std::move(client), std::move(finished)}),
                0);
}

} // namespace kestrovane
