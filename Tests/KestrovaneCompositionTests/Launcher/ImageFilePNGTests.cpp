/*
 * Reads a bundled image through ImageFilePNG and checks that the bytes begin with the PNG
 * signature, then checks that a text file and a missing path both give an empty result.
 */
#include "KestrovaneComposition/Launcher/ImageFilePNG.hpp"

#include "Support/TemporaryDirectory.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace kestrovane;

TEST(ImageFilePNGTests, AnImageFileComesBackAsPNGAndAnythingElseAsNothing) {
    const std::string brandMark = std::string(KESTROVANE_FIXTURES_DIR) + "/../../Resources/KestrovaneImages.bundle/"
                                                                         "KestrovaneBrandMark.png";
    const auto png = ImageFilePNG::read(brandMark);
    ASSERT_TRUE(png);
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Must hold before the comparison below: std::equal is given no end for the PNG, so it would
    // read past a result shorter than the signature.
    ASSERT_GT(png->size(), signature.size());
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png->begin()));

    kestrovane::test::TemporaryDirectory folder;
    const auto notes = folder.path() / "notes.txt";
    std::ofstream(notes) << "not an image";
    EXPECT_FALSE(ImageFilePNG::read(notes.string()));
    EXPECT_FALSE(ImageFilePNG::read((folder.path() / "missing.png").string()));
}
