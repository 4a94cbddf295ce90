/*
 * Checks the two limits of the image cache, number of entries and total bytes, and what happens to
 * an image that can never fit. The images are filled with zeros, as only their size matters.
 */
#include "Platform/Icons/ImageMemoryCache.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// 10 x 10 ARGB pixels: 400 bytes.
QImage smallImage() {
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(0);
    return image;
}

} // namespace

TEST(ImageMemoryCacheTests, EvictsTheLeastRecentlyUsedToStayWithinCountAndCost) {
    // Three images cost 1,200 bytes, far below the byte limit, so only the count can evict.
    ImageMemoryCache byCount(2, 1'000'000);
    byCount.insert("a", smallImage());
    byCount.insert("b", smallImage());
    EXPECT_TRUE(byCount.image("a").has_value()); // "b" is now the least recently used
    byCount.insert("c", smallImage());
    EXPECT_TRUE(byCount.image("a").has_value());
    EXPECT_FALSE(byCount.image("b").has_value());
    EXPECT_TRUE(byCount.image("c").has_value());

    // Two images cost 800 bytes; a third would make 1,200, over the limit of 1,000, so "a" has to
    // go.
    ImageMemoryCache byCost(10, 1'000);
    byCost.insert("a", smallImage());
    byCost.insert("b", smallImage());
    byCost.insert("c", smallImage());
    EXPECT_EQ(byCost.count(), 2u);
    EXPECT_EQ(byCost.totalCost(), 800);
    EXPECT_FALSE(byCost.image("a").has_value());
}

TEST(ImageMemoryCacheTests, AnImageCostlierThanTheWholeLimitIsNotKept) {
    ImageMemoryCache cache(10, 1'000);
    cache.insert("key", smallImage());
    QImage large(20, 20, QImage::Format_ARGB32); // 1,600 bytes
    large.fill(0);
    // The refused image must not push out the smaller one already stored under the same key.
    cache.insert("key", large);
    ASSERT_TRUE(cache.image("key").has_value());
    EXPECT_EQ(cache.image("key")->size(), QSize(10, 10));
    cache.insert("other", large);
    EXPECT_FALSE(cache.image("other").has_value());
}
