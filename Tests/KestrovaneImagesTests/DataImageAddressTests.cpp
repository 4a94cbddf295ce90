/*
 * Checks that image bytes are extracted from data: addresses and that unsupported or malformed
 * ones give nothing. Payloads are built from an SVG string and a small generated PNG, written in
 * percent or base64 form, and the decoded bytes must equal the originals exactly. A separate test
 * covers the cheaper question of whether a string is a data address at all.
 */
#include "KestrovaneShared/Addresses/DataImageAddress.hpp"

#include "ImageFixtures.hpp"
#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "KestrovaneShared/Text/Base64.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

const std::string svg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30"/></svg>)";

// Goes through Bytes because the encoder is used on raw bytes, for text and PNG data alike.
std::string base64Of(std::string_view text) {
    return base64Encoded(Bytes(text.begin(), text.end()));
}

Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace

TEST(DataImageAddressTests, DecodesSvgAndPngPayloadsAndRefusesEverythingElse) {
    const auto png = encoded(filledImage(4, 4, qRgb(255, 0, 0)), "png");
    const auto pngBase64 = base64Encoded(png);
    // The type and the base64 marker match in any letter case, and a charset parameter is
    // tolerated. PHN2Zz4 is seven characters, or 42 bits: five whole bytes for "<svg>" and two
    // spare bits, so the missing "=" loses nothing. The "*" in the bad payload is outside the
    // base64 alphabet.
    const struct Case {
        const char* name;
        std::string address;
        std::optional<Bytes> expected;
    } cases[] = {
        {"percent-encoded svg", "data:image/svg+xml," + percentEncoded(svg), bytesOf(svg)},
        {"base64 svg", "data:image/svg+xml;base64," + base64Of(svg), bytesOf(svg)},
        {"svg with a charset", "data:image/svg+xml;charset=utf-8," + percentEncoded(svg), bytesOf(svg)},
        {"base64 png", "data:image/png;base64," + pngBase64, png},
        {"any letter case", "DATA:Image/PNG;BASE64," + pngBase64, png},
        {"base64 without its padding", "data:image/svg+xml;base64,PHN2Zz4", bytesOf("<svg>")},
        {"bad base64", "data:image/png;base64,iVBO*w0KGgo=", std::nullopt},
        {"no payload", "data:image/png;base64,", std::nullopt},
        {"no comma", "data:image/png;base64" + pngBase64, std::nullopt},
        {"another image type", "data:image/jpeg;base64," + pngBase64, std::nullopt},
        {"not an image", "data:text/html," + percentEncoded("<b>hi</b>"), std::nullopt},
        {"no type", "data:," + percentEncoded(svg), std::nullopt},
        {"a web address", "https://example.com/a.png", std::nullopt},
        {"over the size cap",
         "data:image/svg+xml;base64," + base64Encoded(Bytes(DataImageAddress::maximumByteCount + 1, 'a')),
         std::nullopt},
    };
    for (const auto& [name, address, expected] : cases) {
        EXPECT_EQ(DataImageAddress::imageBytes(address), expected) << name;
    }
    // A payload of exactly maximumByteCount bytes passes, while the case above with one byte more
    // is refused. The run of "a" is no SVG, which shows that the declared type is enough and the
    // content is not parsed.
    EXPECT_TRUE(
        DataImageAddress::imageBytes("data:image/svg+xml," + std::string(DataImageAddress::maximumByteCount, 'a')))
        << "the cap is inclusive";
}

// The scheme alone decides, so text/plain counts too. It has to stand at the very start and
// include its colon: "data" without one, or "data:" later in a path, does not match.
TEST(DataImageAddressTests, TellsDataAddressesFromEveryOtherSource) {
    EXPECT_TRUE(DataImageAddress::isDataAddress("data:image/png;base64,AAAA"));
    EXPECT_TRUE(DataImageAddress::isDataAddress("Data:text/plain,hello"));
    for (const auto* other : {"https://example.com/data:x", "/home/ada/data:x.png", "data", "person"}) {
        EXPECT_FALSE(DataImageAddress::isDataAddress(other)) << other;
    }
}
