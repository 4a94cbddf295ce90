/*
 * Picks one value from a decoded payload and sends it to the clipboard, to the current app or to a
 * heads-up message. The index comes from the request when it is usable, else from the injected
 * generator, which lets a caller fix the outcome. A selector text then indexes two maps of the
 * payload, one for the output and one for its message, and each missing entry has a default. No
 * prompt or confirmation takes part in this path.
 */
#include "StoreFeature/Runtimes/StaticActionRandomChoice.hpp"

#include "StoreFeature/Runtimes/StaticActionInputResolver.hpp"
#include "StoreFeature/StoreExtensionStaticAction.hpp"

#include <charconv>
#include <cstdint>
#include <exception>
#include <random>
#include <utility>

namespace kestrovane::StaticActionRandomChoice {
namespace {

std::string contextValue(const ExtensionRuntimeRequest& request, const char* key) {
    const auto found = request.context.find(key);
    return found == request.context.end() ? std::string() : found->second;
}

// The fallback stands in only for a missing key; an entry that is present but empty is returned as
// it is.
std::string entry(const std::map<std::string, std::string>& entries, const std::string& key, std::string fallback) {
    const auto found = entries.find(key);
    return found == entries.end() ? std::move(fallback) : found->second;
}

} // namespace

RandomIndex systemRandomIndex() {
    return [](std::size_t count) {
        // Each thread seeds its own generator once and keeps it, so calls need no lock. The count
        // must be at least 1, as count - 1 would wrap around at 0; run returns before drawing when
        // there are no values.
        thread_local std::mt19937_64 generator{std::random_device{}()};
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
    };
}

std::optional<std::size_t> requestedIndex(const std::string& text, std::size_t count) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        // from_chars takes a minus but no plus, so the plus is removed by hand. Without this check
        // "+-0" would then pass as 0.
        if (!digits.empty() && digits.front() == '-') {
            return std::nullopt;
        }
    }
    std::int64_t index = 0;
    const auto* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, index);
    // The whole text must be one number in range: with a count of 3, "2" and "+2" give 2, while
    // "3", "-1", "2x" and a number too large for 64 bits give none. The sign is tested before the
    // cast, which would turn a negative into a huge index.
    if (digits.empty() || error != std::errc() || stop != end || index < 0 ||
        static_cast<std::uint64_t>(index) >= count) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

void run(const ExtensionRuntimeRequest& request, const StaticActionInputResolver& inputs,
         const RaycastStaticEffectRunner& effects, const RandomIndex& randomIndex,
         RaycastStaticEffectRunner::Completion completion) {
    StoreExtensionRandomChoiceStaticPayload payload;
    // A decode that throws assigns nothing, so the check for values below also answers for
    // unreadable text.
    try {
        payload = decodedRandomChoiceStaticPayload(contextValue(request, "target"));
    } catch (const std::exception&) {
    }
    if (payload.values.empty()) {
        completion(RaycastStaticEffectRunner::message("Invalid random choice payload",
                                                      CommandExecutionFeedback::Phase::failure));
        return;
    }
    const auto index = requestedIndex(contextValue(request, "randomIndex"), payload.values.size());
    // A requested index that is out of range or malformed is not an error: the draw takes its
    // place.
    auto value = payload.values[index ? *index : randomIndex(payload.values.size())];
    auto selector = contextValue(request, "preferenceValue");
    if (selector.empty()) {
        selector = inputs.preferenceValue(request).value_or("none");
    }
    // A selector without an entry, and an output other than the two named below, both end in the
    // heads-up message.
    const auto output = entry(payload.preferenceActions, selector, "show-message");
    if (output == "copy-text") {
        // Built before the value is moved into the copy. With the value "Heads" and no message for
        // the selector it reads "Heads: Copied to clipboard".
        auto text = value + ": " + entry(payload.actionMessages, selector, "Copied to clipboard");
        effects.copy(std::move(value), [text = std::move(text), completion = std::move(completion)]() mutable {
            completion(RaycastStaticEffectRunner::message(std::move(text)));
        });
    } else if (output == "paste-text") {
        // The extension's own message speaks of pasting: a paste that found no
        // window says the value was copied instead.
        auto pastedText = value + ": " + entry(payload.actionMessages, selector, "Pasted to current app");
        auto copiedText = value + ": Copied to clipboard";
        effects.paste(std::move(value), [pastedText = std::move(pastedText), copiedText = std::move(copiedText),
                                         completion = std::move(completion)](bool pasted) mutable {
            completion(RaycastStaticEffectRunner::message(pasted ? std::move(pastedText) : std::move(copiedText)));
        });
    } else {
        completion(RaycastStaticEffectRunner::headsUpMessage(std::move(value)));
    }
}

} // namespace kestrovane::StaticActionRandomChoice
