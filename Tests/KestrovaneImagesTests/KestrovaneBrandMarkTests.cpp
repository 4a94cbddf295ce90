/*
 * Checks that the brand marks come as masks of the requested size and that tinting replaces their
 * colour while respecting the mask's alpha.
 */
#include "KestrovaneImages/KestrovaneBrandMark.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

TEST(KestrovaneBrandMarkTests, BothMarksAreTemplatesOfExactlyTheRequestedSize) {
    // The size is deliberately not square, so a mark that forced equal sides would fail.
    for (const auto& mark :
         {KestrovaneBrandMark::image(QSize(40, 30)), KestrovaneFilledBrandMark::image(QSize(40, 30))}) {
        ASSERT_TRUE(mark.has_value());
        EXPECT_EQ(mark->mask.size(), QSize(40, 30));
    }
}

TEST(KestrovaneBrandMarkTests, TintingColoursTheShapeAndKeepsItsAlpha) {
    const auto mark = KestrovaneFilledBrandMark::image(QSize(64, 64));
    ASSERT_TRUE(mark.has_value());
    const QImage tinted = mark->tinted(qRgba(255, 0, 0, 255));

    const QPoint corner(0, 0); // outside the rounded tile
    const QPoint tile(16, 32); // inside the tile, left of the cut-out
    EXPECT_EQ(qAlpha(tinted.pixel(corner)), qAlpha(mark->mask.pixel(corner)));
    EXPECT_EQ(qAlpha(tinted.pixel(tile)), 255);
    EXPECT_EQ(tinted.pixel(tile), qRgba(255, 0, 0, 255));

    // The tile is opaque in the mask, so the tint's own alpha of 128 comes through unchanged.
    const QImage halfTinted = mark->tinted(qRgba(0, 0, 255, 128));
    EXPECT_EQ(qAlpha(halfTinted.pixel(tile)), 128);
}
