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

    // The bits, 64 to a word: one signature holds every byte and pair of another
    // when each word holds the other's word.
    static constexpr std::size_t wordCount = 8;
    [[nodiscard]] std::uint64_t word(std::size_t index) const { return bits_[index]; }

private:
    std::array<std::uint64_t, wordCount> bits_{};
};

} // namespace kestrovane
