/*
 * Tests command icons in three stages: commandIconProperties turns a command into plain values,
 * CommandIconView picks a leaf view by the kind named in them, and IconImage paints an image with
 * its cut, tint and shadow. The first stage is mostly checked on the values alone. For the others
 * the fixture builds items from QML text, and the tests read their properties back or paint them
 * into a QImage. Test images are written to a temporary directory, and the path of a file that was
 * never written there serves as an image that can't be had.
 */
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneViewToolkit/CommandIcon/CommandIconProperties.hpp"
#include "KestrovaneViewToolkit/CommandIcon/IconImageItem.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/LauncherPalette.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "ToolkitTestSupport.hpp"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

// The other parts of the command are fixed, so two results can differ only through icon, content
// or category.
LauncherCommand command(LauncherCommandIcon icon, LauncherCommandContent content = {},
                        CommandCategory category = CommandCategory::system) {
    return LauncherCommand(LauncherCommandIdentity("test:icon", category), {.title = "Icon", .icon = std::move(icon)},
                           std::move(content), std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           {CommandAction::OpenSettings{}});
}

// An application entry, whose icon the desktop draws.
LauncherCommand applicationEntry() {
    return LauncherCommand(
        LauncherCommandIdentity("app:editor", CommandCategory::applications),
        {.title = "Editor", .icon = {.systemImage = "app.dashed", .localPath = "/apps/editor.desktop"}}, {},
        std::nullopt, LauncherCommandSearchMetadata({}, 0), {CommandAction::LaunchApplication{"/apps/editor.desktop"}});
}

// Half transparent, so that a swatch which dropped the alpha would be noticed.
ColorInterpretation halfRed() {
    ColorInterpretation colour;
    colour.red = 1;
    colour.alpha = 0.5;
    return colour;
}

// GoogleTest makes a new fixture for each test, so engine and directory are never shared. Items
// from make are locals of the test body and are destroyed before the engine that created them.
class CommandIconViewTests : public ::testing::Test {
protected:
    // Each engine is new, so it has to be prepared again before make compiles anything with it.
    void SetUp() override { ToolkitTestSupport::prepareEngine(engine); }

    // The item `qml` makes, with its warnings failing the test.
    std::unique_ptr<QQuickItem> make(const QString& qml) {
        QQmlComponent component(&engine);
        // The text is compiled from memory; the URL only names it in error messages and serves as
        // the base for relative addresses.
        component.setData(("import QtQuick\nimport Kestrovane.Toolkit\n" + qml).toUtf8(),
                          QUrl(QStringLiteral("qrc:/test.qml")));
        // ASSERT can't be used in a function that returns a value, so a failure here doesn't stop
        // the test. Callers must check the result for null themselves.
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        // create hands the object to the caller, and the unique_ptr takes it over. The cast gives
        // null if the root isn't a QQuickItem.
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        return item;
    }

    // A red 40 × 40 image file, as a loaded icon.
    QString redImageUrl() {
        QImage red(40, 40, QImage::Format_ARGB32);
        red.fill(Qt::red);
        const auto path = directory.filePath(QStringLiteral("red.png"));
        EXPECT_TRUE(red.save(path));
        return QUrl::fromLocalFile(path).toString();
    }

    // A 256 × 256 image file of one-pixel stripes, which shows any scaling done twice.
    QString stripedImageUrl() {
        QImage striped(256, 256, QImage::Format_ARGB32);
        for (int y = 0; y < striped.height(); ++y) {
            for (int x = 0; x < striped.width(); ++x) {
                // Each row has one blue pixel in three, shifted by one from the row above. With
                // detail this fine, an additional scaling step blends the colours differently and
                // changes the result.
                striped.setPixelColor(x, y, (x + y) % 3 == 0 ? Qt::blue : Qt::yellow);
            }
        }
        const auto path = directory.filePath(QStringLiteral("striped.png"));
        EXPECT_TRUE(striped.save(path));
        return QUrl::fromLocalFile(path).toString();
    }

    // Members are initialised in the order they are declared, so moving this below the engine
    // would create the engine without an application.
    QApplication* application = kestrovane::test::qtGuiTestApplication(); // before the engine
    QQmlEngine engine;
    QTemporaryDir directory;
};

// What an IconImage paints at its size (40 × 40: a 28 square within its 6-point shadow margin).
QImage paintedImage(QQuickItem& item) {
    QImage canvas(item.size().toSize(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the tests read the alpha of places where nothing is
    // painted.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // Calling paint directly needs no window. The cast is unchecked, so only an IconImage may be
    // passed in.
    static_cast<IconImageItem&>(item).paint(&painter, item.size());
    return canvas;
}

} // namespace

TEST_F(CommandIconViewTests, ValuesCarryWhatTheLeafViewDraws) {
    const auto root = CommandIconPresentationContext::rootCatalog;
    const auto imported = CommandIconPresentationContext::importedCommandScreen;
    // Gives the form drawn while no image is there, which is the one most of these checks are
    // about.
    const auto shown = [](const LauncherCommand& command, CommandIconPresentationContext context) {
        return commandIconProperties(command, context).withoutImage;
    };
    const auto remoteURL = "https://example.com/a.png";
    const auto remote =
        shown(command({.systemImage = "star", .remoteURL = remoteURL, .mask = CommandIconMask::circle}), root);
    // shown returns only the form without an image, so the form with one is requested through
    // commandIconKind.
    const auto tintedImage = commandIconKindProperties(commandIconKind(
        command({.systemImage = "star", .localPath = "/i.png", .tint = CommandIconTint::red}), root, true));
    const auto plainTile = shown(command({.systemImage = "star"}), root).tile;
    const auto prominentTile = shown(command({.systemImage = "star", .tint = CommandIconTint::blue}), root).tile;
    const auto standalone =
        shown(command({.systemImage = "star", .rendering = CommandIconRendering::standaloneSymbol}), imported);
    const auto importedSymbol = shown(command({.systemImage = "star"}), imported);
    // The icon still names a star, but the colour in the content takes precedence over it.
    const auto swatch = shown(command({.systemImage = "star"}, halfRed()), root);

    EXPECT_EQ(swatch.kind, "colorSwatch");
    EXPECT_EQ(swatch.color, QColor::fromRgbF(1, 0, 0, 0.5));
    EXPECT_NE(prominentTile, plainTile) << "a tint makes the tile prominent";
    EXPECT_EQ(importedSymbol.kind, "symbolGlass");
    EXPECT_EQ(importedSymbol.tileSize, 22.0) << "imported screens draw smaller tiles";
    // A quarter of the tile size: 22 / 4 = 5.5.
    EXPECT_EQ(importedSymbol.cornerRadius, 5.5);
    EXPECT_EQ(tintedImage.kind, "assetGlass");
    EXPECT_EQ(tintedImage.imageSize, 19.0) << "a tinted image is a template at its smaller size";
    EXPECT_EQ(tintedImage.imageStyle.templateColor, QColor(Qt::white));
    EXPECT_EQ(standalone.kind, "standaloneSymbol");
    EXPECT_EQ(standalone.color, LauncherPalette::secondary());
    EXPECT_EQ(standalone.symbolSize, 17.0);
    EXPECT_EQ(remote.kind, "remote");
    EXPECT_EQ(remote.source, IconImageProvider::remoteIconSource(remoteURL));
    EXPECT_EQ(remote.imageStyle.clip, "circle");

    const auto application = commandIconProperties(applicationEntry(), root);
    EXPECT_EQ(application.withoutImage.kind, "symbolGlass");
    EXPECT_EQ(application.withImage, commandIconKindProperties(CommandIconKind::AppCommandIcon{}))
        << "an application's icon takes the place of its symbol once loaded";
    EXPECT_TRUE(commandIconProperties(command({.systemImage = "star"}), root).withImage.kind.isEmpty())
        << "a command without an image to load has one way to be drawn";
}

// Until its image arrives a remote icon draws a secondary symbol tile, which is not
// prominent and also casts the frame's shadow.
TEST_F(CommandIconViewTests, ARemoteIconCarriesItsFallbackSymbolTile) {
    const auto remote = commandIconProperties(
        command({.systemImage = "star", .remoteURL = "https://example.com/a.png", .tint = CommandIconTint::red}),
        CommandIconPresentationContext::rootCatalog);
    EXPECT_TRUE(remote.withImage.kind.isEmpty()) << "the same either way";
    const auto& fallback = remote.withoutImage;
    EXPECT_EQ(fallback.systemImage, "star");
    // rgb() ignores alpha, so this compares the colour without its opacity. The red tint of the
    // command must not show in the fallback.
    EXPECT_EQ(fallback.tile.glassTint.rgb(), LauncherPalette::secondary().rgb());
    EXPECT_EQ(fallback.tile.shadows.size(), 2) << "its own and the frame's";
    // With no mask given, the fetched image is cut to a rounded rectangle. The image used as
    // fallback has a style of its own and stays uncut.
    EXPECT_EQ(fallback.imageStyle.clip, "roundedRectangle");
    EXPECT_EQ(fallback.fallbackImageStyle.clip, "none");
}

TEST_F(CommandIconViewTests, TheViewHandsEachKindToItsLeafView) {
    struct Case {
        const char* kind;
        const char* leaf;
    };
    // These strings are what connects the C++ values to the QML view, so renaming a kind means
    // changing both sides and this table.
    const std::vector<Case> cases = {
        {"colorSwatch", "ColorSwatchCommandIcon"},
        {"calendar", "CalendarCommandIcon"},
        {"remote", "RemoteCommandIcon"},
        {"app", "AppCommandIcon"},
        {"assetGlass", "AssetGlassIcon"},
        {"standaloneSymbol", "StandaloneCommandSymbol"},
        {"symbolGlass", "SymbolGlassIcon"},
        {"clippedImage", "CommandIconImage"},
        {"progress", "LauncherCircularProgressIndicator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto view = make(QStringLiteral("CommandIconView {}"));
        ASSERT_NE(view, nullptr);
        // Only the kind is filled in; the choice of leaf must not depend on the other values.
        view->setProperty("icon", QVariant::fromValue(CommandIconValue{.withoutImage = {.kind = c.kind}}));
        EXPECT_EQ(view->width(), 28);
        const auto children = view->childItems();
        ASSERT_FALSE(children.isEmpty());
        // The children of the view are layers, each holding its leaf in the item property. The
        // first is the layer for the form without an image.
        const auto* leaf = children.first()->property("item").value<QQuickItem*>();
        ASSERT_NE(leaf, nullptr);
        // QML adds a generated ending to the class name of a type, so only the start can be
        // compared.
        EXPECT_TRUE(QString::fromLatin1(leaf->metaObject()->className()).startsWith(c.leaf))
            << leaf->metaObject()->className();
    }
}

// The symbol shows until the command's image is there, then the image in the form its
// kind calls for, in the same 28-point frame; an image that cannot be had leaves the symbol.
TEST_F(CommandIconViewTests, TheCommandsImageTakesThePlaceOfItsSymbolOnceItLoads) {
    struct Case {
        const char* name;
        QString image;
        const char* shownLeaf;
    };
    // The missing file has a well-formed URL, so that case tests a failed load, while the empty
    // string tests having nothing to load.
    const std::vector<Case> cases = {
        {"loaded", redImageUrl(), "AppCommandIcon"},
        {"cannot be had", QUrl::fromLocalFile(directory.filePath(QStringLiteral("missing.png"))).toString(),
         "SymbolGlassIcon"},
        {"no image given", QString(), "SymbolGlassIcon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = make(QStringLiteral("CommandIconView {}"));
        ASSERT_NE(view, nullptr);
        view->setProperty("icon", QVariant::fromValue(commandIconProperties(
                                      applicationEntry(), CommandIconPresentationContext::rootCatalog)));
        // No event loop runs between this line and the checks, so the test relies on a local file
        // being loaded by the time the property is set.
        view->setProperty("image", c.image);
        std::vector<std::string> shown;
        for (const auto* layer : view->childItems()) {
            const auto* leaf = layer->property("item").value<QQuickItem*>();
            // More than one layer may hold a leaf, so visibility decides what counts. Exactly one
            // may be left, or the symbol and the image would be drawn over each other.
            if (layer->isVisible() && leaf) {
                shown.emplace_back(leaf->metaObject()->className());
            }
        }
        ASSERT_EQ(shown.size(), 1U);
        EXPECT_TRUE(shown[0].starts_with(c.shownLeaf)) << shown[0];
        EXPECT_EQ(view->width(), 28);
    }
}

// A remote icon's fallback is the command's own image once that has loaded, its symbol
// until then or when the image cannot be had.
TEST_F(CommandIconViewTests, ARemoteIconFallsBackToTheCommandsImageOnceLoaded) {
    struct Case {
        const char* name;
        QString image;
        bool hasFallbackImage;
    };
    const std::vector<Case> cases = {
        {"loaded", redImageUrl(), true},
        {"cannot be had", QUrl::fromLocalFile(directory.filePath(QStringLiteral("missing.png"))).toString(), false},
        {"no image", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The icon is given no remote source, so only the command's own image can decide whether
        // there is a fallback image.
        const auto view = make(QStringLiteral("RemoteCommandIcon { image: \"%1\" }").arg(c.image));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->property("hasFallbackImage").toBool(), c.hasFallbackImage);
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
    // The fallback is dimmed while the fetch is pending, fully opaque once the fetch has ended
    // without an image, and hidden when the image is there.
    EXPECT_DOUBLE_EQ(evaluate("CommandIcons.remoteFallbackOpacity(false, false)"), 0.78);
    EXPECT_DOUBLE_EQ(evaluate("CommandIcons.remoteFallbackOpacity(false, true)"), 1.0);
    EXPECT_DOUBLE_EQ(evaluate("CommandIcons.remoteFallbackOpacity(true, true)"), 0.0);
}

TEST_F(CommandIconViewTests, ImagesAreCutTintedAndShadowedAsTheirStyleSays) {
    struct Case {
        const char* name;
        const char* style;
        QPoint point;
        QColor expected;
    };
    const QColor none = Qt::transparent;
    // The square covers pixels 6 to 33, with its centre at 20. A rounded corner of radius 7 has
    // its centre at 13: the middle of pixel (7, 7) is 5.5 away on both axes, about 7.8 in all, and
    // is cut, while (8, 8) is about 6.4 away and stays. The circle has radius 14 around 20, and
    // (8, 8) lies about 16.3 from there, so it is cleared.
    const std::vector<Case> cases = {
        {"uncut image reaches its corner", "clip: 'none'", {7, 7}, Qt::red},
        {"nothing outside the square without a shadow", "clip: 'none'", {20, 36}, none},
        {"rounded cut clears the corner", "clip: 'roundedRectangle'; style.cornerRadius: 7", {7, 7}, none},
        {"rounded cut keeps the edge", "clip: 'roundedRectangle'; style.cornerRadius: 7", {6, 20}, Qt::red},
        {"circle clears more than the rounded corner", "clip: 'circle'", {8, 8}, none},
        {"rounded cut keeps that point", "clip: 'roundedRectangle'; style.cornerRadius: 7", {8, 8}, Qt::red},
        {"circle keeps the centre", "clip: 'circle'", {20, 20}, Qt::red},
        {"template paints the image's shape white", "templateColor: 'white'", {20, 20}, Qt::white},
        {"template keeps the cut", "clip: 'circle'; style.templateColor: 'white'", {7, 7}, none},
    };
    const auto url = redImageUrl();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's text follows "style.", so a row that sets a second property has to write
        // "style." before it again.
        const auto item =
            make(QStringLiteral("IconImage { width: 40; height: 40; source: \"%1\"; style.%2 }").arg(url, c.style));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->property("status").value<IconImageItem::Status>(), IconImageItem::Status::Ready);
        const QColor painted = paintedImage(*item).pixelColor(c.point);
        EXPECT_EQ(painted.alpha(), c.expected.alpha());
        // A fully transparent pixel shows no colour, so its RGB value is compared only where
        // something should be painted.
        if (c.expected.alpha() > 0) {
            EXPECT_EQ(painted.rgb(), c.expected.rgb());
        }
    }
}

TEST_F(CommandIconViewTests, AnImageShadowFallsBelowItsShape) {
    const auto item = make(QStringLiteral("IconImage { width: 40; height: 40; source: \"%1\" }").arg(redImageUrl()));
    ASSERT_NE(item, nullptr);
    // The shadows are a list of values, so the style is set from C++ here instead of in the QML
    // text.
    item->setProperty("style", QVariant::fromValue(IconImageStyleValue{
                                   .shadows = {{.color = QColor(0, 0, 0, 0x1f), .radius = 2, .x = 0, .y = 1}}}));
    const auto painted = paintedImage(*item);
    // Rows 35 and 4 lie equally far outside the square, which covers rows 6 to 33. Without the
    // offset their alpha would match, so the difference shows the shift downwards.
    EXPECT_GT(painted.pixelColor(20, 35).alpha(), painted.pixelColor(20, 4).alpha()) << "offset one point down";
    EXPECT_GT(painted.pixelColor(20, 4).alpha(), 0) << "blurred past the top edge";
    EXPECT_EQ(painted.pixelColor(20, 20).rgb(), QColor(Qt::red).rgb()) << "the image over its shadow";
}

TEST_F(CommandIconViewTests, ARemoteIconIsLoadedOrFailedByItsImage) {
    struct Case {
        const char* name;
        QString source;
        bool hasImage;
        bool fetchFinished;
    };
    // A failed load counts as finished but leaves no image, which is why two flags are needed to
    // tell it from a pending one.
    const std::vector<Case> cases = {
        {"pending without an image", QString(), false, false},
        {"loaded", redImageUrl(), true, true},
        {"failed", QUrl::fromLocalFile(directory.filePath(QStringLiteral("missing.png"))).toString(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = make(QStringLiteral("RemoteCommandIcon { icon.source: \"%1\" }").arg(c.source));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->property("hasImage").toBool(), c.hasImage);
        EXPECT_EQ(view->property("fetchFinished").toBool(), c.fetchFinished);
    }
}

TEST_F(CommandIconViewTests, ALargeImageKeptSmallIsReadAgainWhenTheIconGrows) {
    const auto url = stripedImageUrl();
    const auto grown = make(QStringLiteral("IconImage { width: 40; height: 40; source: \"%1\" }").arg(url));
    ASSERT_NE(grown, nullptr);
    // The file was first read for the small size. Stretching that copy would lack detail, so
    // growing has to read the file again.
    grown->setSize(QSizeF(120, 120));
    const auto madeLarge = make(QStringLiteral("IconImage { width: 120; height: 120; source: \"%1\" }").arg(url));
    ASSERT_NE(madeLarge, nullptr);
    EXPECT_EQ(grown->property("status").value<IconImageItem::Status>(), IconImageItem::Status::Ready);
    // QImage compares pixel by pixel, so the grown icon must be identical to one made at the large
    // size, not merely similar.
    EXPECT_EQ(paintedImage(*grown), paintedImage(*madeLarge));
}
