#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kestrovane {

struct LauncherCommandSearchIndex;

// The bytes and adjacent byte pairs some texts hold, hashed into one cache line of
// bits. Every token a command's search metadata matches is a substring of one of
// its texts, so when a query's signature is not inside a command's, the command
// cannot match and is skipped without a string search. Hashing lets the test pass
// for a command that misses a byte or pair, never fail for one that has them all.
class SearchTextSignature {
public:
    // The texts a command is scored against: title, keywords and subtitle.
    [[nodiscard]] static SearchTextSignature of(const LauncherCommandSearchIndex& index);

    // Adds one text; pairs never span two texts.
    void add(std::string_view text);

    // Whether every byte and pair of `query` is here.
    [[nodiscard]] bool mayContain(const SearchTextSignature& query) const {
        std::uint64_t missing = 0;
        for (std::size_t word = 0; word < bits_.size(); ++word) {
            missing |= query.bits_[word] & ~bits_[word];
        }
        return missing == 0;
    }

private:
    std::array<std::uint64_t, 8> bits_{};
};

} // namespace kestrovane
