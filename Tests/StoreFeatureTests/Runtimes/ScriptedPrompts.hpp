#pragma once

#include "StoreFeature/Runtimes/RuntimePromptClient.hpp"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane::test {

// Answers prompts from a script, in order, and keeps every prompt it was shown;
// an exhausted script cancels.
struct ScriptedPrompts {
    std::deque<std::optional<std::string>> answers;
    std::vector<RuntimePrompt> shown = {};

    RuntimePromptClient client() {
        return {.ask = [this](RuntimePrompt prompt, OnceCallable<void(std::optional<std::string>)> answer) {
            shown.push_back(std::move(prompt));
            std::optional<std::string> next;
            if (!answers.empty()) {
                next = answers.front();
                answers.pop_front();
            }
            answer(std::move(next));
        }};
    }
};

} // namespace kestrovane::test
