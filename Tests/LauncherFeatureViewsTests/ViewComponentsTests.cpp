/*
 * Loads view components by module and type name through the fixture harness, which parses a JSON
 * request, creates the component and can render it to an image. The tests cover components that
 * must load, fixture files on disk, and requests that must be refused either while parsing or
 * while loading. A last test reads the QML sources as text and checks a rule about how bound text
 * is displayed.
 */
#include "ViewFixture.hpp"
#include "ViewsTestSupport.hpp"

#include <QDirIterator>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// Declaration order is initialisation order: the engine must come after the application.
class ViewComponentsTests : public ::testing::Test {
protected:
    QGuiApplication& application = ViewsTestSupport::viewsTestApplication(); // before the engine
    QQmlEngine& engine = ViewFixture::engine();
};

// The QML files of every module are checked where the program is assembled; the items
// written in C++ load through the harness as any component does.
TEST_F(ViewComponentsTests, ItemsWrittenInCppLoadAsComponents) {
    const std::pair<const char*, const char*> items[] = {
        {"Kestrovane.Toolkit", "Symbol"},
        {"Kestrovane.Platform.Confetti", "ConfettiFallback"},
        {"Kestrovane.Settings", "SettingsTile"},
        {"Kestrovane.Settings", "ShortcutRecorder"},
    };
    for (const auto& [module, component] : items) {
        SCOPED_TRACE(component);
        QString error;
        EXPECT_NE(ViewFixture::load(engine, {.module = module, .component = component, .properties = {}}, error),
                  nullptr)
            << error.toStdString();
    }
}

// The picture fixtures name components and fields the views still declare; a typed
// record's fields come from a fixture's objects by name.
TEST_F(ViewComponentsTests, EveryViewFixtureLoadsItsComponentWithItsProperties) {
    // Counts the fixtures that were tried, because a wrong or empty directory would skip the loop
    // and pass without testing anything.
    int loaded = 0;
    QDirIterator files(QStringLiteral(KESTROVANE_FIXTURES_DIR "/Views"), {QStringLiteral("*.json")}, QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        SCOPED_TRACE(file.fileName().toStdString());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString error;
        const auto request = ViewFixture::parse(file.readAll(), error);
        // Fatal, since the request is dereferenced in the next step.
        ASSERT_TRUE(request) << error.toStdString();
        EXPECT_NE(ViewFixture::load(engine, *request, error), nullptr) << error.toStdString();
        ++loaded;
    }
    EXPECT_GE(loaded, 100);
}

// Parsing does not know a record's fields, so this request parses; the unknown "colour" is refused
// only at loading, and the error must name it so a fixture's writer can find it.
TEST_F(ViewComponentsTests, AFixtureNamingAFieldItsRecordLacksDoesNotLoad) {
    QString error;
    const auto request = ViewFixture::parse(R"({"module": "Kestrovane.Launcher", "component": "SearchSurfaceResultCard",
        "properties": {"result": {"kind": "color", "colour": "red"}}})",
                                            error);
    ASSERT_TRUE(request) << error.toStdString();
    EXPECT_EQ(ViewFixture::load(engine, *request, error), nullptr);
    EXPECT_TRUE(error.contains(QLatin1String("colour"))) << error.toStdString();
}

TEST_F(ViewComponentsTests, AFixtureDrawsItsViewWithItsProperties) {
    QString error;
    const auto request = ViewFixture::parse(R"({"module": "Kestrovane.Toolkit", "component": "Symbol",
        "width": 40, "height": 40, "background": "#000000",
        "properties": {"name": "mic.fill", "pixelSize": 32, "color": "#ffffff"}})",
                                            error);
    ASSERT_TRUE(request) << error.toStdString();
    const QImage image = ViewFixture::render(engine, *request, error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    // The size is asked for in logical units while the image holds device pixels: at a ratio of 2,
    // 40 by 40 becomes 80 by 80. The sample points below are therefore taken from the image's own
    // size.
    EXPECT_EQ(image.size(), QSize(40, 40) * image.devicePixelRatio());
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
    // At a ratio of 1 this is pixel (20, 13), above the centre, where the white symbol is filled;
    // the corner checked before shows the background.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 3), QColor(Qt::white)) << "the microphone's body";
}

// Each case breaks one rule and must be refused by the parser itself, with a message, before an
// engine is involved. The type name with braces matters because it could otherwise carry QML of
// its own.
TEST_F(ViewComponentsTests, FixturesNameAModuleTypeAndAPositiveSize) {
    struct Case {
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        {"not JSON", "{"},
        {"another module", R"({"module": "QtQuick", "component": "Rectangle"})"},
        {"QML in the type name", R"({"module": "Kestrovane.Toolkit", "component": "Symbol {} Item"})"},
        {"lower-case type", R"({"module": "Kestrovane.Toolkit", "component": "symbol"})"},
        {"empty size", R"({"module": "Kestrovane.Toolkit", "component": "Symbol", "width": 0})"},
        {"bad colour", R"({"module": "Kestrovane.Toolkit", "component": "Symbol", "background": "dark"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(ViewFixture::parse(c.json, error));
        EXPECT_FALSE(error.isEmpty());
    }
}

// A Text shows its text as markup unless told otherwise; text from outside (titles,
// documents, extension data) must never be read as markup.
TEST(ViewQmlRulesTests, EveryTextShowingBoundTextIsPlainText) {
    // Matches only the type Text: in "TextInput {" other letters stand between the word and the
    // brace.
    const QRegularExpression textBlock(QStringLiteral(R"(\bText\s*\{)"));
    // Matches a line whose whole value is one quoted string, with or without qsTr. So text: "Copy"
    // is a literal, while text: title or text: "Copy " + name counts as bound.
    const QRegularExpression literalText(QStringLiteral(R"(^\s*text:\s*(qsTr\()?"[^"]*"\)?\s*$)"));
    int checked = 0;
    QDirIterator files(QStringLiteral(KESTROVANE_FIXTURES_DIR "/../../Resources"), {QStringLiteral("*.qml")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(file.readAll());
        for (auto match = textBlock.globalMatch(source); match.hasNext();) {
            // The block's own lines, up to its closing brace.
            const auto start = match.next().capturedEnd();
            // Starts at 1 because the match has already taken the opening brace; the block ends
            // where the count returns to 0.
            int depth = 1;
            auto end = start;
            while (end < source.size() && depth > 0) {
                depth += source[end] == '{' ? 1 : source[end] == '}' ? -1 : 0;
                ++end;
            }
            const QString block = source.mid(start, end - start);
            const auto lines = block.split('\n');
            // The literal pattern is tried on the untrimmed line, which is why it allows leading
            // spaces itself.
            const bool bound = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return line.trimmed().startsWith(QLatin1String("text:")) && !literalText.match(line).hasMatch();
            });
            if (bound) {
                ++checked;
                EXPECT_TRUE(block.contains(QLatin1String("textFormat: Text.PlainText")))
                    << file.fileName().toStdString() << ": " << block.left(120).toStdString();
            }
        }
    }
    // Guards against passing on nothing, should the path or the patterns stop finding bound texts.
    EXPECT_GE(checked, 5);
}

} // namespace
