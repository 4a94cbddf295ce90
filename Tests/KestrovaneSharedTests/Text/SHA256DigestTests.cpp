/*
 * Compares SHA256Digest with known digests for strings and byte vectors, and checks the names
 * sha256PNGFilename makes from an address, which are the hex digest followed by .png.
 */
#include "KestrovaneShared/Text/SHA256Digest.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace kestrovane {
namespace {

TEST(SHA256DigestTests, NamesStoredImagesByTheDigestOfTheirAddress) {
    EXPECT_EQ(SHA256Digest::of(std::string_view("abc")).hexString(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256PNGFilename(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855.png");
    // The query is hashed too, so two sizes of one icon get separate files.
    EXPECT_NE(sha256PNGFilename("https://example.com/icon.png?size=1"),
              sha256PNGFilename("https://example.com/icon.png?size=2"));
}

TEST(SHA256DigestTests, MatchesTheStandardsDigestsAcrossBlockBoundaries) {
    EXPECT_EQ(
        SHA256Digest::of(std::string_view("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")).hexString(),
        "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // A million bytes are exactly 15,625 blocks of 64, so the padding takes a block of its own.
    EXPECT_EQ(SHA256Digest::of(std::string(1'000'000, 'a')).hexString(),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");

    // The bytes 0, 1, 2… of each length: the padding fits the last block, or needs one more.
    const std::pair<std::size_t, std::string_view> digests[] = {
        {55, "463eb28e72f82e0a96c0a4cc53690c571281131f672aa229e0d45ae59b598b59"},
        {56, "da2ae4d6b36748f2a318f23e7ab1dfdf45acdc9d049bd80e59de82a60895f562"},
        {63, "29af2686fd53374a36b0846694cc342177e428d1647515f078784d69cdb9e488"},
        {64, "fdeab9acf3710362bd2658cdc9a29e8f9c757fcf9811603a8c447cd1d9151108"},
        {65, "4bfd2c8b6f1eec7a2afeb48b934ee4b2694182027e6d0fc075074f2fabb31781"},
        {119, "da18797ed7c3a777f0847f429724a2d8cd5138e6ed2895c3fa1a6d39d18f7ec6"},
        {120, "f52b23db1fbb6ded89ef42a23ce0c8922c45f25c50b568a93bf1c075420bbb7c"},
    };
    for (const auto& [length, digest] : digests) {
        std::vector<std::uint8_t> bytes(length);
        // The longest case has 120 bytes, so the counter never wraps.
        std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
        EXPECT_EQ(SHA256Digest::of(bytes).hexString(), digest) << length;
    }
}

} // namespace
} // namespace kestrovane
