#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// One launcher query as the calculator reads it.
struct CalculatorQuery {
    std::string rawValue;        // trimmed, otherwise as typed
    std::string normalizedValue; // folded, without "?" and "=", single spaces; may be empty

    // None for a text that is empty once trimmed. Folding follows the user's
    // locale: "Mañana" reads "manana", "×" and "½" stay.
    [[nodiscard]] static std::optional<CalculatorQuery> make(std::string_view text);

    // The raw query as an id fragment: letters, marks, digits and "-_#()%,. "
    // kept, everything else "-", spaces and repeats of "-" made one "-", no
    // "-" at either end, at most 80 characters ("rgb(255, 0, 0)" gives "rgb(255,-0,-0)").
    [[nodiscard]] std::string identifierSlug() const;

    bool operator==(const CalculatorQuery&) const = default;
};

} // namespace kestrovane
