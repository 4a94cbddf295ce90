#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Views/Toolkit/CommandIcon/CommandIconProperties.hpp"
#include "LauncherFeature/Views/Toolkit/Images/IconImageProvider.hpp"
#include "LauncherFeature/Views/Toolkit/LauncherPalette.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "ToolkitTestSupport.hpp"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kestrovane;

namespace {

LauncherCommand command(LauncherCommandIcon icon, LauncherCommandContent content = {},
                        CommandCategory category = CommandCategory::system) {
    return LauncherCommand(LauncherCommandIdentity("test:icon", category), {.title = "Icon", .icon = std::move(icon)},
                           std::move(content), std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           {CommandAction::OpenSettings{}});
}

ColorInterpretation halfRed() {
    ColorInterpretation colour;
    colour.red = 1;
    colour.alpha = 0.5;
    return colour;
}

class CommandIconViewTests : public ::testing::Test {
protected:
    void SetUp() override { ToolkitTestSupport::prepareEngine(engine); }

    // The item `qml` makes, with its warnings failing the test.
    std::unique_ptr<QQuickItem> make(const QString& qml) {
        QQmlComponent component(&engine);
        component.setData(("import QtQuick\nimport Kestrovane.Toolkit\n" + qml).toUtf8(),
                          QUrl(QStringLiteral("qrc:/test.qml")));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        return item;
    }

    QApplication* application = kestrovane::testing::qtGuiTestApplication(); // before the engine
    QQmlEngine engine;
};

} // namespace

TEST_F(CommandIconViewTests, PropertiesCarryWhatTheLeafViewDraws) {
    const auto root = CommandIconPresentationContext::rootCatalog;
    const auto imported = CommandIconPresentationContext::importedCommandScreen;
    struct Case {
        const char* name;
        QVariantMap properties;
        QVariantMap expected;
    };
    const std::vector<Case> cases = {
        {"colour swatch",
         commandIconProperties(command({.systemImage = "star"}, halfRed()), root, false),
         {{"kind", "colorSwatch"}, {"color", QColor::fromRgbF(1, 0, 0, 0.5)}}},
        {"tinted symbol on a prominent tile",
         commandIconProperties(command({.systemImage = "star", .tint = CommandIconTint::blue}), root, false),
         {{"kind", "symbolGlass"}, {"prominent", true}, {"tileSize", 28.0}, {"symbolSize", 15.0}}},
        {"imported screens draw smaller tiles",
         commandIconProperties(command({.systemImage = "star"}), imported, false),
         {{"kind", "symbolGlass"}, {"prominent", false}, {"tileSize", 22.0}, {"cornerRadius", 5.5}}},
        {"tinted image is a template at its smaller size",
         commandIconProperties(command({.systemImage = "star", .localPath = "/i.png", .tint = CommandIconTint::red}),
                               root, true),
         {{"kind", "assetGlass"}, {"imageIsTemplate", true}, {"imageSize", 19.0}}},
        {"standalone symbol",
         commandIconProperties(command({.systemImage = "star", .rendering = CommandIconRendering::standaloneSymbol}),
                               imported, false),
         {{"kind", "standaloneSymbol"}, {"color", LauncherPalette::secondary()}, {"symbolSize", 17.0}}},
        {"remote with a circle mask",
         commandIconProperties(
             command(
                 {.systemImage = "star", .remoteURL = "https://example.com/a.png", .mask = CommandIconMask::circle}),
             root, false),
         {{"kind", "remote"},
          {"url", "https://example.com/a.png"},
          {"source", IconImageProvider::remoteIconSource("https://example.com/a.png")},
          {"circleMask", true},
          {"hasFallbackImage", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto entry = c.expected.begin(); entry != c.expected.end(); ++entry) {
            SCOPED_TRACE(entry.key().toStdString());
            EXPECT_EQ(c.properties.value(entry.key()), entry.value());
        }
    }
}

TEST_F(CommandIconViewTests, RemoteFallbackIsASecondarySymbolTileThatIsNotProminent) {
    const auto remote = commandIconProperties(
        command({.systemImage = "star", .remoteURL = "https://example.com/a.png", .tint = CommandIconTint::red}),
        CommandIconPresentationContext::rootCatalog, false);
    const auto fallback = remote.value("fallback").toMap();
    EXPECT_EQ(fallback.value("kind"), "symbolGlass");
    EXPECT_EQ(fallback.value("prominent"), false);
    const auto glass = fallback.value("tile").toMap().value("glassTint").value<QColor>();
    EXPECT_EQ(glass.rgb(), LauncherPalette::secondary().rgb());
}

TEST_F(CommandIconViewTests, TheViewHandsEachKindToItsLeafView) {
    struct Case {
        const char* kind;
        const char* leaf;
    };
    const std::vector<Case> cases = {
        {"colorSwatch", "ColorSwatchCommandIcon"},
        {"calendar", "CalendarCommandIcon"},
        {"remote", "RemoteCommandIcon"},
        {"app", "AppCommandIcon"},
        {"assetGlass", "AssetGlassIcon"},
        {"standaloneSymbol", "StandaloneCommandSymbol"},
        {"symbolGlass", "SymbolGlassIcon"},
        {"clippedImage", "CommandIconImage"},
        {"progress", "BusyIndicator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto view = make(QStringLiteral("CommandIconView { icon: ({kind: \"%1\"}) }").arg(c.kind));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->width(), 28);
        const auto children = view->childItems();
        ASSERT_FALSE(children.isEmpty());
        const auto* leaf = children.first()->property("item").value<QQuickItem*>();
        ASSERT_NE(leaf, nullptr);
        EXPECT_TRUE(QString::fromLatin1(leaf->metaObject()->className()).startsWith(c.leaf))
            << leaf->metaObject()->className();
    }
}

TEST_F(CommandIconViewTests, ARemoteIconWithoutItsImageDimsItsFallback) {
    const auto view = make(QStringLiteral("RemoteCommandIcon {}"));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->property("hasImage").toBool());
    EXPECT_FALSE(view->property("fetchFinished").toBool());
    const auto evaluate = [this](const char* expression) {
        return ToolkitTestSupport::evaluate(engine, QString::fromLatin1(expression)).toDouble();
    };
    EXPECT_DOUBLE_EQ(evaluate("CommandIcons.remoteFallbackOpacity(false, false)"), 0.78);
    EXPECT_DOUBLE_EQ(evaluate("CommandIcons.remoteFallbackOpacity(false, true)"), 1.0);
    EXPECT_DOUBLE_EQ(evaluate("CommandIcons.remoteFallbackOpacity(true, true)"), 0.0);
}
