#include "ViewFixture.hpp"
#include "ViewsTestSupport.hpp"

#include <QColor>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace kestrovane;

// The query row gives the hint the width it asks for, cut to the room left: what it
// asks for must come from its text, not from the width it was last given, or a hint
// first laid out with no room would never grow back.
TEST(SearchInlineResultHintTests, AsksForItsTextsWidthWhateverWidthItWasGiven) {
    ViewsTestSupport::viewsTestApplication();
    QString error;
    auto hint = ViewFixture::load(ViewFixture::engine(),
                                  {.module = "Kestrovane.Launcher",
                                   .component = "SearchInlineResultHint",
                                   .properties = {{QStringLiteral("hint"), QStringLiteral("=1234567")}}},
                                  error);
    ASSERT_TRUE(hint) << error.toStdString();

    hint->setWidth(0);
    const double natural = hint->implicitWidth();
    EXPECT_GT(natural, 60) << "eight digits and the chip's padding";
    hint->setWidth(natural / 2);
    EXPECT_EQ(hint->implicitWidth(), natural);

    hint->setProperty("swatchColor", QColor(Qt::red));
    EXPECT_EQ(hint->implicitWidth(), natural + 16 + 5) << "the swatch and its spacing come first";
}
