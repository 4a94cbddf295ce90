#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// One question a runtime asks while a command runs: a message, an explanation,
// one control, and the buttons primary-then-"Cancel".
struct RuntimePrompt {
    enum class Kind {
        text,
        secureText, // masked; its answer is never logged
        choice,
        checkbox,
        date,
        tags,
        fileOrFolder, // a picker with `messageText` as its message and "Choose"
        confirmation, // no control: the primary button is the answer
    };
    enum class Style { informational, warning };

    struct Option {
        std::string title{};
        std::string value{};
        bool operator==(const Option&) const = default;
    };

    Kind kind = Kind::text;
    Style style = Style::informational;
    std::string messageText{};
    std::string informativeText{};
    std::string primaryButtonTitle{};
    std::string placeholder{};
    std::string initialText{};
    std::vector<Option> options{};
    std::size_t selectedOption = 0;
    std::string checkboxTitle{};
    bool checked = false;
    std::optional<WallTime> initialDate{};
    std::vector<std::string> initialTokens{};

    bool operator==(const RuntimePrompt&) const = default;
};

// Asks the user on the main thread while the launcher panel stays up. The
// answer, on the main thread, is nothing when the prompt was cancelled, else
// the control's value as text: the text as typed, the chosen option's value,
// "true" or "false", the date in ISO 8601, the tokens one per line, the chosen
// path, or the empty text for a confirmation.
struct RuntimePromptClient {
    std::function<void(RuntimePrompt prompt, OnceCallable<void(std::optional<std::string>)> answer)> ask;
};

} // namespace kestrovane
