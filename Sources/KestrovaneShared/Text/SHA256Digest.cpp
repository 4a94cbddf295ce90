/*
 * Computes SHA-256 digests of byte sequences held whole in memory and writes them as hexadecimal
 * text. The eight-word state starts from fixed values, takes in the whole 64-byte blocks straight
 * from the input, then one or two padded blocks built in a local buffer, and is written out as 32
 * bytes. The blocks must be compressed in message order, because each one starts from the state
 * the last one left.
 */
#include "KestrovaneShared/Text/SHA256Digest.hpp"

#include <algorithm>
#include <bit>

namespace kestrovane {

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first 64 primes.
constexpr std::array<std::uint32_t, 64> roundConstants{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// The first 32 bits of the fractional parts of the square roots of the first 8 primes.
constexpr std::array<std::uint32_t, 8> initialState{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                    0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr std::size_t blockSize = 64;

// Folds one 64-byte block into `state`.
void compress(std::array<std::uint32_t, 8>& state, const std::uint8_t* block) {
    std::array<std::uint32_t, 64> schedule{};
    for (std::size_t i = 0; i < 16; ++i) {
        // Words are read with the highest byte first whatever the machine's own byte order: 61 62
        // 63 80 becomes 0x61626380.
        schedule[i] = static_cast<std::uint32_t>(block[4 * i]) << 24 |
                      static_cast<std::uint32_t>(block[4 * i + 1]) << 16 |
                      static_cast<std::uint32_t>(block[4 * i + 2]) << 8 | static_cast<std::uint32_t>(block[4 * i + 3]);
    }
    for (std::size_t i = 16; i < 64; ++i) {
        const auto s0 = std::rotr(schedule[i - 15], 7) ^ std::rotr(schedule[i - 15], 18) ^ (schedule[i - 15] >> 3);
        const auto s1 = std::rotr(schedule[i - 2], 17) ^ std::rotr(schedule[i - 2], 19) ^ (schedule[i - 2] >> 10);
        // Unsigned addition wraps modulo 2^32, which the algorithm relies on here and in the
        // rounds below.
        schedule[i] = schedule[i - 16] + s0 + schedule[i - 7] + s1;
    }
    // This is a copy: the rounds change the working variables, while `state` keeps its old values
    // for the addition at the end.
    auto [a, b, c, d, e, f, g, h] = state;
    for (std::size_t i = 0; i < 64; ++i) {
        const auto choice = (e & f) ^ (~e & g);
        const auto temporary1 =
            h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) + choice + roundConstants[i] + schedule[i];
        const auto majority = (a & b) ^ (a & c) ^ (b & c);
        const auto temporary2 = (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + majority;
        // The shift runs from `h` down to `a` so that each variable takes its neighbour's old
        // value; in another order one value would spread through several.
        h = g;
        g = f;
        f = e;
        e = d + temporary1;
        d = c;
        c = b;
        b = a;
        a = temporary1 + temporary2;
    }
    const std::array<std::uint32_t, 8> added{a, b, c, d, e, f, g, h};
    for (std::size_t i = 0; i < 8; ++i) {
        state[i] += added[i];
    }
}

} // namespace

SHA256Digest SHA256Digest::of(std::span<const std::uint8_t> bytes) {
    auto state = initialState;
    const std::size_t wholeBlocks = bytes.size() / blockSize;
    for (std::size_t block = 0; block < wholeBlocks; ++block) {
        compress(state, bytes.data() + block * blockSize);
    }

    // The rest, a 1 bit, zeros and the message's length in bits fill one or two last blocks.
    std::array<std::uint8_t, 2 * blockSize> tail{};
    const std::size_t rest = bytes.size() - wholeBlocks * blockSize;
    std::copy_n(bytes.data() + wholeBlocks * blockSize, rest, tail.begin());
    // The 1 bit comes right after the message, as the top bit of its own byte. `rest` is at most
    // 63, so there is room for it even when the input is empty.
    tail[rest] = 0x80;
    // The marker takes 1 byte and the length 8. With 55 bytes left, 55 + 1 + 8 = 64 fits one
    // block; with 56 the sum is 65 and a second block is needed.
    const std::size_t tailSize = rest + 1 + 8 <= blockSize ? blockSize : 2 * blockSize;
    const std::uint64_t bitLength = static_cast<std::uint64_t>(bytes.size()) * 8;
    for (std::size_t i = 0; i < 8; ++i) {
        // Stores the length with its lowest byte last, at the very end of the final block. For the
        // 3 bytes "abc" it is 24 bits, so tail[63] is 0x18 and the seven bytes before it are 0.
        tail[tailSize - 1 - i] = static_cast<std::uint8_t>(bitLength >> (8 * i));
    }
    for (std::size_t offset = 0; offset < tailSize; offset += blockSize) {
        compress(state, tail.data() + offset);
    }

    SHA256Digest digest;
    for (std::size_t i = 0; i < state.size(); ++i) {
        for (std::size_t j = 0; j < 4; ++j) {
            // Highest byte first again: for j = 0 to 3 the shifts are 24, 16, 8 and 0.
            digest.bytes_[4 * i + j] = static_cast<std::uint8_t>(state[i] >> (24 - 8 * j));
        }
    }
    return digest;
}

SHA256Digest SHA256Digest::of(std::string_view text) {
    // The explicit span selects the byte overload; handing on the string_view would call this
    // function again.
    return of(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string SHA256Digest::hexString() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes_.size() * 2);
    for (const auto byte : bytes_) {
        // The high half comes first, so the byte 0x4a becomes "4a".
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0x0F]);
    }
    return hex;
}

std::string sha256PNGFilename(std::string_view url) {
    return SHA256Digest::of(url).hexString() + ".png";
}

} // namespace kestrovane
