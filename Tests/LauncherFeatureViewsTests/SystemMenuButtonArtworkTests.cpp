#include <QImage>

#include <gtest/gtest.h>

// Without the artwork the system menu falls back to a plain symbol for good.
TEST(SystemMenuButtonArtworkTests, TheButtonImageIsASquareTransparentPNGInsideTheProgram) {
    const QImage image(QStringLiteral(":/LauncherFeatureViews.bundle/SystemMenuButton.png"), "png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}
