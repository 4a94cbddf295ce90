/*
 * Holds the launcher's design tokens to fixed values and checks that QML and C++ agree on them.
 * Each test walks a table of names, evaluates the matching property in a QML engine and compares
 * the result. Colour and font tokens are also read through their C++ accessors, while the palette
 * is checked from QML alone. A changed token therefore has to be changed in its table here too.
 */
#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "ToolkitTestSupport.hpp"

#include <QColor>
#include <QFont>
#include <QQmlEngine>

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

class LauncherVisualTokensTests : public ::testing::Test {
protected:
    // The engine is prepared anew for each test, before the first expression is evaluated in it.
    void SetUp() override { ToolkitTestSupport::prepareEngine(engine); }

    QVariant read(const QString& expression) { return ToolkitTestSupport::evaluate(engine, expression); }

    QApplication* application = kestrovane::test::qtGuiTestApplication(); // before the engine
    QQmlEngine engine;
};

TEST_F(LauncherVisualTokensTests, ColourTokensAreWhiteOrBlackAtTheirOpacityInQmlAndCpp) {
    struct Case {
        // The property name as QML spells it; it is appended to the singleton's name to form the
        // expression.
        const char* token;
        QColor cpp;
        bool white;
        double opacity;
    };
    const Case cases[] = {
        {"glassFill", LauncherVisualTokens::glassFill(), true, 0.028},
        {"glassRimTop", LauncherVisualTokens::glassRimTop(), true, 0.22},
        {"glassRimBottom", LauncherVisualTokens::glassRimBottom(), true, 0.035},
        {"glassBorder", LauncherVisualTokens::glassBorder(), true, 0.035},
        {"glassContactShadow", LauncherVisualTokens::glassContactShadow(), false, 0.08},
        {"surfaceShadow", LauncherVisualTokens::surfaceShadow(), false, 0.22},
        {"surfaceDeepShadow", LauncherVisualTokens::surfaceDeepShadow(), false, 0.36},
        {"menuFill", LauncherVisualTokens::menuFill(), true, 0.026},
        {"menuHairlineTop", LauncherVisualTokens::menuHairlineTop(), true, 0.18},
        {"menuHairlineBottom", LauncherVisualTokens::menuHairlineBottom(), true, 0.045},
        {"menuInnerBorder", LauncherVisualTokens::menuInnerBorder(), true, 0.04},
        {"menuButtonShadow", LauncherVisualTokens::menuButtonShadow(), false, 0.11},
        {"menuShadow", LauncherVisualTokens::menuShadow(), false, 0.12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        // If the expression gives no colour, value returns an invalid QColor, which differs from
        // the C++ one and fails the next check.
        const auto qml = read(QStringLiteral("LauncherVisualTokens.") + QLatin1String(c.token)).value<QColor>();
        EXPECT_EQ(qml, c.cpp);
        // rgb() reports full opacity whatever the alpha, so this compares the base colour alone.
        EXPECT_EQ(c.cpp.rgb(), c.white ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        // The tolerance is fine enough to notice an alpha cut to 8 bits: 0.028 would become 7/255
        // = 0.02745, which is off by more than 0.0005.
        EXPECT_NEAR(c.cpp.alphaF(), c.opacity, 1e-4); // QColor keeps 16 bits a channel
    }
}

TEST_F(LauncherVisualTokensTests, FontTokensHaveTheirPixelSizeAndWeightInQmlAndCpp) {
    struct Case {
        const char* token;
        QFont cpp;
        int pixelSize;
        QFont::Weight weight;
    };
    const Case cases[] = {
        {"sectionHeaderFont", LauncherVisualTokens::sectionHeaderFont(), 12, QFont::Normal},
        {"footerStatusFont", LauncherVisualTokens::footerStatusFont(), 12, QFont::Normal},
        {"footerKeyFont", LauncherVisualTokens::footerKeyFont(), 12, QFont::Normal},
        {"footerActionsFont", LauncherVisualTokens::footerActionsFont(), 12, QFont::Normal},
        {"actionPaletteFont", LauncherVisualTokens::actionPaletteFont(), 12, QFont::Normal},
        {"systemMenuPrimaryFont", LauncherVisualTokens::systemMenuPrimaryFont(), 13, QFont::Normal},
        {"systemMenuSecondaryFont", LauncherVisualTokens::systemMenuSecondaryFont(), 11, QFont::Normal},
        {"systemMenuRowFont", LauncherVisualTokens::systemMenuRowFont(), 14, QFont::Normal},
        {"actionRowFont", LauncherVisualTokens::actionRowFont(), 14, QFont::Normal},
        {"shortcutCapFont", LauncherVisualTokens::shortcutCapFont(), 10, QFont::DemiBold},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        const auto qml = read(QStringLiteral("LauncherVisualTokens.") + QLatin1String(c.token)).value<QFont>();
        // QFont equality takes in the family and other attributes too, not just the two values
        // checked below.
        EXPECT_EQ(qml, c.cpp);
        // pixelSize() is -1 for a font sized in points, so this also requires the token to be set
        // in pixels.
        EXPECT_EQ(c.cpp.pixelSize(), c.pixelSize);
        EXPECT_EQ(c.cpp.weight(), c.weight);
    }
}

TEST_F(LauncherVisualTokensTests, PaletteGivesTheTextLevelsAndSystemColoursOfTheDarkAppearance) {
    struct Case {
        const char* name;
        QColor expected;
    };
    const Case cases[] = {
        {"primary", QColor::fromRgbF(1, 1, 1, 0.85f)},
        {"secondary", QColor::fromRgbF(1, 1, 1, 0.55f)},
        {"tertiary", QColor::fromRgbF(1, 1, 1, 0.25f)},
        {"quaternary", QColor::fromRgbF(1, 1, 1, 0.10f)},
        {"accent", QColor(10, 132, 255)},
        {"blue", QColor(10, 132, 255)},
        {"red", QColor(255, 69, 58)},
        {"black", QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto qml = read(QStringLiteral("LauncherPalette.") + QLatin1String(c.name)).value<QColor>();
        // Both sides are reduced to 8 bits a channel before comparing, so an opacity of 0.55
        // counts as alpha 140 and finer differences are ignored.
        EXPECT_EQ(qml.rgba(), c.expected.rgba());
    }
}

} // namespace
