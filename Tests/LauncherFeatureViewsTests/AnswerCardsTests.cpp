/*
 * Checks how translation and weather answers become cards, from the command through the card
 * values to the QML items. The first tests build commands with answer(), convert them and compare
 * the resulting values, including answers that are loading, failed or without typed content. The
 * later ones check fixed style numbers, the symbols and QML documents that must be found in the
 * program's resources, and the heights of cards created in an engine.
 */
#include "KestrovaneViewToolkit/Symbols/SymbolProvider.hpp"
#include "LauncherFeature/Results/AnswerCardKind.hpp"
#include "LauncherFeature/Views/Cards/TranslationCardProperties.hpp"
#include "LauncherFeature/Views/Cards/WeatherCardProperties.hpp"
#include "LauncherFeature/Views/Cards/WeatherCardStyle.hpp"
#include "LauncherFeature/Weather/WeatherCardView.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "ViewsTestSupport.hpp"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;

namespace {

// Builds an answer as a command: the title, subtitle and accessory text are what a card can fall
// back on when `content` is left empty. The fixed identity and the settings action only complete
// the command; no test here reads them.
LauncherCommand answer(CommandCategory category, std::string title, std::string subtitle, std::string accessory,
                       LauncherCommandContent content = {}) {
    LauncherCommandPresentation presentation{.title = std::move(title), .subtitle = std::move(subtitle)};
    presentation.accessory.text = std::move(accessory);
    return LauncherCommand(LauncherCommandIdentity("answer:test", category), std::move(presentation),
                           std::move(content), std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           {CommandAction::OpenSettings{}});
}

// The target text carries whatever the right pane shows, which may be a result, a progress text or
// the error text. The flag and the optional error tell these apart, so a failed case passes its
// message twice.
LauncherTranslationContent translation(std::string target, bool isLoading, std::optional<std::string> error) {
    return {.sourceText = "hola",
            .sourceLanguageName = "Spanish",
            .targetText = std::move(target),
            .targetLanguageName = "English",
            .isLoading = isLoading,
            .errorMessage = std::move(error)};
}

// Decodes as UTF-8 because expected texts hold characters such as "…".
PairedResultPaneValue pane(const char* value, const char* badge, bool isLoading, bool isError) {
    return {.value = QString::fromUtf8(value),
            .badge = QString::fromUtf8(badge),
            .isLoading = isLoading,
            .isError = isError};
}

// Creates a card from QML source with its `card` value already set during creation, so bindings
// never see an unset card. A failure is recorded with the component's errors and returned as null,
// which the caller must check. The engine has to outlive the returned item.
std::unique_ptr<QQuickItem> created(QQmlEngine& engine, const QString& source, const QVariant& card) {
    QQmlComponent component(&engine);
    // The source is given as data, so the URL only names it in messages and serves as the base for
    // relative addresses.
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/card.qml")));
    std::unique_ptr<QQuickItem> item(
        qobject_cast<QQuickItem*>(component.createWithInitialProperties({{QStringLiteral("card"), card}})));
    EXPECT_NE(item, nullptr) << component.errorString().toStdString();
    return item;
}

} // namespace

TEST(AnswerCardsTests, TranslationPanesFollowTheAnswersState) {
    struct Case {
        const char* name;
        LauncherCommand command;
        PairedResultPaneValue left;
        PairedResultPaneValue right;
        const char* caption;
    };
    // The first three cases take languages and state from the typed content. The last has none:
    // the source language becomes "Detecting", the pane counts as loading, and the empty language
    // after "Translate to " leaves the badge empty while the caption falls back to "Translation".
    const Case cases[] = {
        {"translating",
         answer(CommandCategory::translation, "hola", "Translate to English", "Translating...",
                translation("Translating...", true, std::nullopt)),
         pane("hola", "Spanish", false, false), pane("Translating...", "English", true, false), "hola → English"},
        {"translated",
         answer(CommandCategory::translation, "hola", "Translate to English", "hello",
                translation("hello", false, std::nullopt)),
         pane("hola", "Spanish", false, false), pane("hello", "English", false, false), "hola → English"},
        {"failed",
         answer(CommandCategory::translation, "hola", "Translate to English", "Unable to translate",
                translation("Unable to translate", false, "Unable to translate")),
         pane("hola", "Spanish", false, false), pane("Unable to translate", "English", false, true), "hola → English"},
        {"without translation content", answer(CommandCategory::translation, "hola", "Translate to ", "…"),
         pane("hola", "Detecting", false, false), pane("…", "", true, false), "hola → Translation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paired = translationResultCardProperties(c.command);
        EXPECT_EQ(paired.left, c.left);
        EXPECT_EQ(paired.right, c.right);

        // The compact card is made from the same command, and its value must equal the text of the
        // paired card's right pane in each state, progress and error texts included.
        const auto compact = translationCompactResultCardProperties(c.command);
        EXPECT_EQ(compact.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(compact.value, c.right.value);
        EXPECT_EQ(compact.actionTitle, "Copy Translation");
    }
}

TEST(AnswerCardsTests, WeatherCardShowsTheReadingItsFailureOrItsLoadingPlaceholder) {
    // The place name is the part before the first comma, so "Oslo, Oslo, Norway" shows as "Oslo".
    const LauncherWeatherContent clearDay{.locationName = "Oslo, Oslo, Norway",
                                          .condition = "Clear",
                                          .temperature = "21°",
                                          .highTemperature = "23°",
                                          .lowTemperature = "12°",
                                          .wind = "5 km/h",
                                          .isDay = true};
    // A failure leaves the high and low temperatures unset; the error message takes their place in
    // the detail text.
    const LauncherWeatherContent failed{.locationName = "Atlantis",
                                        .condition = "Unavailable",
                                        .temperature = "--",
                                        .isDay = true,
                                        .errorMessage = "Location not found"};
    struct Case {
        const char* name;
        LauncherCommand command;
        const char* placeName;
        const char* temperature;
        const char* detailText;
        const char* symbolName;
        QColor symbolColor;
        QColor gradientTop;
        bool isLoading;
    };
    // The clear day gets its own symbol colour, and its detail joins both extremes into "H:23°
    // L:12°". The failed answer keeps the sun but in white over another gradient, and does not
    // count as loading. Without weather content the place comes from the subtitle, "Bergen,
    // Norway" cut to "Bergen", and the accessory text fills both temperature and detail.
    const Case cases[] = {
        {"clear day", answer(CommandCategory::weather, "Weather", "Oslo", "21°", clearDay), "Oslo", "21°",
         "H:23° L:12°", "sun.max.fill", QColor::fromRgbF(1.0, 0.86, 0.06), QColor::fromRgbF(0.04, 0.26, 0.50), false},
        {"failed", answer(CommandCategory::weather, "Weather", "Atlantis", "--", failed), "Atlantis", "--",
         "Location not found", "sun.max.fill", Qt::white, QColor::fromRgbF(0.22, 0.24, 0.31), false},
        {"not weather content", answer(CommandCategory::weather, "Weather", "Bergen, Norway", "Loading..."), "Bergen",
         "Loading...", "Loading...", "sun.max.fill", Qt::white, QColor::fromRgbF(0.04, 0.26, 0.50), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto card = weatherResultCardProperties(c.command);
        EXPECT_EQ(card.placeName, QString::fromUtf8(c.placeName));
        EXPECT_EQ(card.temperature, QString::fromUtf8(c.temperature));
        EXPECT_EQ(card.detailText, QString::fromUtf8(c.detailText));
        EXPECT_EQ(card.symbolName, c.symbolName);
        EXPECT_EQ(card.symbolColor, c.symbolColor);
        // Fatal, because front() on an empty list would be undefined behaviour.
        ASSERT_EQ(card.gradientColors.size(), 3);
        EXPECT_EQ(card.gradientColors.front(), c.gradientTop);
        EXPECT_EQ(card.isLoading, c.isLoading);
    }
}

TEST(AnswerCardsTests, WeatherCardStyleSizesTheRowAndTheSearchSurface) {
    // True selects the row's measures and false those of the search surface. The heights 82 and 94
    // are the ones the created weather cards must report in CardsLoadAtTheirFixedHeights.
    const auto row = WeatherCardStyle::metrics(true);
    EXPECT_EQ(row.height, 82);
    EXPECT_EQ(row.cornerRadius, 24);
    EXPECT_EQ(row.temperatureFont.pixelSize, 28);
    EXPECT_EQ(row.conditionFont.weight, QFont::Medium);
    const auto surface = WeatherCardStyle::metrics(false);
    EXPECT_EQ(surface.height, 94);
    EXPECT_EQ(surface.detailFont, (WeatherCardFontValue{.pixelSize = 11.5, .weight = QFont::DemiBold}));

    // With the first argument held at true, the second one alone decides between a shadow of 16
    // and none.
    EXPECT_EQ(WeatherCardStyle::chrome(true, true).shadowRadius, 16);
    EXPECT_EQ(WeatherCardStyle::chrome(true, true).outlineWidth, 1.5);
    EXPECT_EQ(WeatherCardStyle::chrome(true, false).shadowRadius, 0);
    EXPECT_EQ(WeatherCardStyle::loadingIndicatorSize(true), 22);
    EXPECT_EQ(WeatherCardStyle::loadingIndicatorSize(false), 20);
}

TEST(AnswerCardsTests, EveryWeatherSymbolShipsWithTheProgram) {
    ViewsTestSupport::viewsTestApplication();
    // Seven conditions by day and by night make 14 lookups. The names come from the view's own
    // mapping, so a mapping changed to a symbol that is not bundled fails here rather than showing
    // up as a gap in a card.
    for (const auto* condition : {"Thunderstorm", "Rain", "Snow", "Fog", "Partly Cloudy", "Overcast", "Clear"}) {
        for (const bool isDay : {true, false}) {
            const auto name = WeatherCardView::symbolName({.condition = condition, .isDay = isDay});
            EXPECT_TRUE(SymbolProvider::contains(name)) << name;
        }
    }
    EXPECT_TRUE(SymbolProvider::contains("arrow.right"));
}

// The views load an answer card by its kind's name: a kind without its documents would
// leave its rows and its card under the query empty.
TEST(AnswerCardsTests, EveryCardKindHasItsDocuments) {
    ViewsTestSupport::viewsTestApplication();
    // Builds the resource path from the place and the kind's name with its first letter in upper
    // case: a kind named "weather" in "LauncherRow" gives LauncherRowWeatherCard.qml. The length
    // is passed along with the data, so the name need not end in a null character.
    const auto document = [](const char* place, AnswerCardKind kind) {
        auto kindName = QString::fromUtf8(name(kind).data(), static_cast<qsizetype>(name(kind).size()));
        kindName[0] = kindName[0].toUpper();
        return QStringLiteral(":/qt/qml/Kestrovane/Launcher/%1%2Card.qml").arg(QString::fromLatin1(place), kindName);
    };
    // Goes through all enumerated kinds, so a newly added kind is checked without a change to this
    // test.
    for (const auto kind : EnumCases<AnswerCardKind>::all) {
        EXPECT_TRUE(QFile::exists(document("LauncherRow", kind))) << name(kind);
        // A parcel answer shows in the context surface, not under the query.
        EXPECT_EQ(QFile::exists(document("SearchSurface", kind)), kind != AnswerCardKind::tracking) << name(kind);
    }
}

TEST(AnswerCardsTests, CardsLoadAtTheirFixedHeights) {
    ViewsTestSupport::viewsTestApplication();
    QQmlEngine engine;
    // Lets the engine find the Kestrovane.Launcher module among the compiled-in resources.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    struct Case {
        const char* source;
        QVariant card;
        qreal height;
    };
    // Each card has to keep its height whatever it holds. The long translation would need more
    // than two lines, yet the card stays at 124; the weather card is 82 with the action chip and
    // 94 without, whether loading or not.
    const Case cases[] = {
        {"TranslationResultCard { width: 400 }",
         QVariant::fromValue(TranslationResultCardValue{
             .left = {.value = "hola", .badge = "Spanish"},
             .right = {.value = "a translation long enough to need more than the two lines the pane allows for it",
                       .badge = "English",
                       .isLoading = true}}),
         124},
        {"TranslationCompactResultCard {}",
         QVariant::fromValue(CompactResultCardValue{.caption = "hola → English", .value = "hello"}), 54},
        {"WeatherResultCard { showsActionChip: true }",
         QVariant::fromValue(WeatherCardValue{.placeName = "Oslo", .isLoading = true}), 82},
        {"WeatherResultCard { showsActionChip: false }", QVariant::fromValue(WeatherCardValue{.placeName = "Oslo"}),
         94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // The card is destroyed at the end of each pass, before the engine that made it.
        const auto card =
            created(engine, QStringLiteral("import Kestrovane.Launcher\n") + QString::fromUtf8(c.source), c.card);
        ASSERT_NE(card, nullptr);
        // The implicit height is the one the card asks for itself, as nothing here sets a height.
        EXPECT_EQ(card->implicitHeight(), c.height);
    }
}
