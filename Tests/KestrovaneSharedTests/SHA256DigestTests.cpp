/*
 * Checks the SHA-256 hex digest against known values, and the image file names built from it.
 */
#include "KestrovaneShared/SHA256Digest.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(SHA256DigestTests, NamesStoredImagesByTheDigestOfTheirAddress) {
    EXPECT_EQ(SHA256Digest::of(std::string_view("abc")).hexString(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256PNGFilename(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855.png");
    // The whole address is hashed, query included, so two sizes of one icon get separate files.
    EXPECT_NE(sha256PNGFilename("https://example.com/icon.png?size=1"),
              sha256PNGFilename("https://example.com/icon.png?size=2"));
}
