/*
 * Checks Base64 in both directions, with strict decoding that returns nullopt for malformed text.
 */
#include "KestrovaneShared/Text/Base64.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace kestrovane {
namespace {

// Views the text's memory without copying, so the text must outlive the span.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Base64Tests, EncodesAndDecodesTheStandardsExamples) {
    // Covers each remainder of three bytes: one left over gives "==", two give "=", none gives no
    // padding.
    const std::pair<std::string_view, std::string_view> examples[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : examples) {
        EXPECT_EQ(base64Encoded(bytesOf(bytes)), text);
        const auto decoded = base64Decoded(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), bytes);
    }

    std::vector<std::uint8_t> everyByte(256);
    std::iota(everyByte.begin(), everyByte.end(), std::uint8_t{0});
    EXPECT_EQ(base64Decoded(base64Encoded(everyByte)), everyByte);
}

TEST(Base64Tests, RejectsTextThatIsNotBase64) {
    // Covers missing padding, foreign characters, a space, and padding that stands alone, is too
    // long or comes before the end.
    for (const std::string_view text : {"Zg", "Zm9vY", "Zm9v!mFy", "Zm 9", "====", "Z===", "Zg==Zm8=", "Z=g="}) {
        EXPECT_EQ(base64Decoded(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace kestrovane
