/*
 * Builds the signature by hashing each byte and each adjacent pair of a text to one of 512 bits,
 * all texts sharing the same bits.
 */
#include "LauncherFeature/Search/SearchTextSignature.hpp"

#include "KestrovaneCommandKit/LauncherCommandSearchIndex.hpp"

namespace kestrovane {
namespace {

// A single byte hashes as a pair with this value, which no byte has.
constexpr unsigned alone = 256;

// Different multipliers make order count: "ab" and "ba" are hashed as different pairs.
std::size_t bitOf(unsigned first, unsigned second) {
    const auto mixed = (first * 0x9E3779B1U) ^ (second * 0x85EBCA77U);
    return mixed >> 23; // the top 9 bits: 512 positions
}

} // namespace

SearchTextSignature SearchTextSignature::of(const LauncherCommandSearchIndex& index) {
    SearchTextSignature signature;
    signature.add(index.title);
    for (const auto& keyword : index.keywords) {
        signature.add(keyword);
    }
    signature.add(index.subtitle);
    return signature;
}

// An empty text sets nothing; "abc" sets at most five bits, for a, b, c, ab and bc. Bit 130 is bit
// 2 of word 2.
void SearchTextSignature::add(std::string_view text) {
    static_assert(std::tuple_size_v<decltype(bits_)> * 64 == 512);
    const auto set = [this](std::size_t bit) { bits_[bit / 64] |= std::uint64_t{1} << (bit % 64); };
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        const unsigned byte = static_cast<unsigned char>(text[offset]);
        set(bitOf(byte, alone));
        if (offset + 1 < text.size()) {
            set(bitOf(byte, static_cast<unsigned char>(text[offset + 1])));
        }
    }
}

} // namespace kestrovane
