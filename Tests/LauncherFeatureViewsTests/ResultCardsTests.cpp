/*
 * Builds calculator commands by hand, turns them into card properties and compares the texts,
 * symbol, action title and swatch with what a user should see. A second test loads the two card
 * components through a QML engine and checks their height with and without the action chip. The
 * first part works on plain values; the second needs the application before its engine.
 */
#include "LauncherFeature/Views/Cards/ResultCardProperties.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "ViewsTestSupport.hpp"

#include <QColor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;

namespace {

// The title holds what was typed and the accessory text holds the result. Both kinds of answer
// share the calculator category, so a colour differs only by its symbol and the content passed in.
LauncherCommand answer(std::string title, std::string symbol, std::string accessory,
                       LauncherCommandContent content = {}) {
    LauncherCommandPresentation presentation{.title = std::move(title), .icon = {.systemImage = std::move(symbol)}};
    presentation.accessory.text = std::move(accessory);
    return LauncherCommand(LauncherCommandIdentity("calculator:test", CommandCategory::calculator),
                           std::move(presentation), std::move(content), std::nullopt,
                           LauncherCommandSearchMetadata({}, 0), {CommandAction::OpenSettings{}});
}

// Channels run from 0 to 1: #FF6347 is 255, 99, 71, so green is 99.0 / 255. The decimal point
// matters, as 99 / 255 in integers would be 0.
ColorInterpretation tomato() {
    ColorInterpretation colour;
    colour.sourceFormatName = "HEX";
    colour.canonicalHex = "#FF6347";
    colour.displayName = "Tomato";
    colour.red = 1;
    colour.green = 99.0 / 255;
    colour.blue = 71.0 / 255;
    colour.alpha = 1;
    return colour;
}

} // namespace

TEST(ResultCardsTests, CardsShowTheAnswerUnderItsCaption) {
    const auto calculation = calculatorResultCardProperties(answer("12*3", "function", "36"));
    // The typed "*" is shown as "x" and " =" is added, so "12*3" reads "12x3 =".
    EXPECT_EQ(calculation.caption, "12x3 =");
    EXPECT_EQ(calculation.value, "36");
    EXPECT_EQ(calculation.leadingSystemImage, "function");
    EXPECT_EQ(calculation.actionTitle, "Copy Answer");

    const auto colour = colorResultCardProperties(answer("#ff6347", "eyedropper.full", "#FF6347", tomato()));
    EXPECT_EQ(colour.caption, QString::fromUtf8("#ff6347 · HEX"));
    EXPECT_EQ(colour.value, "#FF6347");
    EXPECT_EQ(colour.leadingSystemImage, "eyedropper.full");
    EXPECT_EQ(colour.actionTitle, "Copy HEX");
    EXPECT_EQ(colour.swatchColor, QColor(255, 99, 71));
}

TEST(ResultCardsTests, CardsLoadWithTheChipBelowOnlyWhenAsked) {
    ViewsTestSupport::viewsTestApplication();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    struct Case {
        const char* card;
        bool showsActionChip;
        qreal height;
    };
    const Case cases[] = {
        {"CalculatorResultCard", false, 54},
        {"CalculatorResultCard", true, 54 + 7 + 22},
        {"ColorResultCard", false, 54},
        {"ColorResultCard", true, 54 + 7 + 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.card) + (c.showsActionChip ? " with chip" : ""));
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import Kestrovane.Launcher\n%1 { showsActionChip: %2 }")
                              .arg(QLatin1String(c.card), c.showsActionChip ? "true" : "false")
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/card.qml")));
        // Both cards get this one calculation, so the colour card must read its caption from the
        // same value type.
        const CompactResultCardValue calculation{.caption = "12x3 =", .value = "36", .actionTitle = "Copy Answer"};
        // The result is null if creation fails or the root is not a QQuickItem; the assertion
        // below then prints the component's errors.
        const std::unique_ptr<QQuickItem> card(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("card"), QVariant::fromValue(calculation)}})));
        ASSERT_NE(card, nullptr) << component.errorString().toStdString();
        EXPECT_EQ(card->implicitHeight(), c.height);
        EXPECT_EQ(card->property("caption").toString(), "12x3 =");
    }
}
