#pragma once

#include <string>
#include <string_view>

namespace kestrovane {

// One guess at a text's language.
struct LanguageHypothesis {
    // "es", "zh-Hans"; `undetermined` when the recogniser cannot tell.
    std::string identifier;
    double probability = 0; // 0 to 1

    static constexpr std::string_view undetermined = "un";

    bool operator==(const LanguageHypothesis&) const = default;
};

} // namespace kestrovane
