/*
 * Pins the decision that picks how a command's icon is drawn. commandIconKind weighs the command's
 * rendering, content, category, action and icon source in a fixed order, with the context
 * supplying sizes and hasImage saying whether a loaded image is at hand. iconLoadKey and
 * loadsIconImage describe the loading side, and commandIconKinds joins the two by giving the kind
 * before and after the image is there. Commands are built from a CommandShape, so a case names
 * just the fields that matter to it.
 */
#include "KestrovaneCommandKit/CommandIcon/CommandIconKind.hpp"

#include "KestrovaneCommandKit/CommandIcon/LauncherCommandIconSource.hpp"
#include "KestrovaneCommandKit/LauncherBuiltInCommandIconCatalog.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// The defaults describe a command with no special kind: system category, an untinted star symbol
// and an action that opens settings. A case overrides single fields with designated initialisers,
// which must follow the order of declaration here, so moving a member breaks the cases that name
// it together with another.
struct CommandShape {
    CommandCategory category = CommandCategory::system;
    LauncherCommandIcon icon = {.systemImage = "star"};
    LauncherCommandContent content = {};
    std::optional<LauncherCommandCalendarMetadata> calendar = std::nullopt;
    CommandAction action = CommandAction::OpenSettings{};
};

// Takes the shape by value so that its icon, content, calendar and action can be moved into the
// command. The id is fixed, which is why the load keys expected below begin with "test:icon".
LauncherCommand command(CommandShape shape) {
    return LauncherCommand(LauncherCommandIdentity("test:icon", shape.category),
                           {.title = "Icon", .icon = std::move(shape.icon)}, std::move(shape.content),
                           std::move(shape.calendar), LauncherCommandSearchMetadata({}, 0), {std::move(shape.action)});
}

// Half-transparent red. Green and blue are left at their defaults, which have to be 0 for the
// expected swatch {1, 0, 0, 0.5} to match.
ColorInterpretation redColour() {
    ColorInterpretation colour;
    colour.red = 1;
    colour.alpha = 0.5;
    return colour;
}

// Taken from metrics() itself, so these tests show which context was used and leave the numbers to
// CommandIconColorsTests.cpp.
const CommandIconVisualMetrics rootMetrics = metrics(CommandIconPresentationContext::rootCatalog);
const CommandIconVisualMetrics importedMetrics = metrics(CommandIconPresentationContext::importedCommandScreen);

} // namespace

TEST(CommandIconKindTests, TheFirstMatchingKindWins) {
    struct Case {
        const char* name;
        CommandShape shape;
        CommandIconPresentationContext context;
        // Handed to commandIconKind by its caller, so the choice of kind can be checked without
        // loading an image first.
        bool hasImage;
        CommandIconKind::Value expected;
    };
    const auto root = CommandIconPresentationContext::rootCatalog;
    const auto imported = CommandIconPresentationContext::importedCommandScreen;
    const std::string preview = "/cache/clip.png";
    // The clipboard preview case puts this path both in the icon and in the clipboard detail,
    // whereas the plain image case has a path in its icon alone.
    CommandDetailDocument previewDetail;
    previewDetail.imagePath = preview;
    // Several cases offer two candidates to show which wins: progress beats a colour, the calendar
    // category beats a remote address, and a remote address beats a loaded image. That last kind
    // ends in true because hasImage was true, keeping the image as fallback. With an image at
    // hand, an untinted application gets AppCommandIcon, while a green tint puts it on a tile with
    // the category's teal as fallback colour. Images follow the context's sizes, 22 and 5.5 when
    // imported, but the clipboard preview keeps 28 and 7.
    const std::vector<Case> cases = {
        {"progress even over a colour",
         {.icon = {.systemImage = "star", .rendering = CommandIconRendering::progress}, .content = redColour()},
         root,
         true,
         CommandIconKind::ProgressIndicator{}},
        {"colour answer",
         {.content = redColour()},
         root,
         false,
         CommandIconKind::ColorSwatchCommandIcon{{1, 0, 0, 0.5}}},
        {"clipboard colour",
         {.category = CommandCategory::clipboard, .content = LauncherClipboardContent{.color = redColour()}},
         root,
         false,
         CommandIconKind::ColorSwatchCommandIcon{{1, 0, 0, 0.5}}},
        {"calendar before a remote image",
         {.category = CommandCategory::calendarEvents,
          .icon = {.systemImage = "calendar", .remoteURL = "https://example.com/a.png"}},
         root,
         false,
         CommandIconKind::CalendarCommandIcon{"calendar"}},
        {"dated calendar metadata",
         {.calendar = LauncherCommandCalendarMetadata{.startDate = WallTime{}}},
         root,
         false,
         CommandIconKind::CalendarCommandIcon{"star"}},
        {"schedule",
         {.action = CommandAction::OpenSchedule{}},
         root,
         false,
         CommandIconKind::CalendarCommandIcon{"star"}},
        {"remote image with the loaded image as fallback",
         {.icon = {.systemImage = "globe",
                   .remoteURL = "https://example.com/a%20b.png?x=1",
                   .mask = CommandIconMask::circle}},
         imported,
         true,
         CommandIconKind::RemoteCommandIcon{"https://example.com/a%20b.png?x=1", "globe", CommandIconMask::circle,
                                            importedMetrics, true}},
        {"an address that does not parse is no address",
         {.icon = {.systemImage = "globe", .remoteURL = "not an address"}},
         root,
         false,
         CommandIconKind::SymbolGlassIcon{"globe", IconColor{SystemColor::gray}, false, rootMetrics}},
        {"template image in the tile colour",
         {.icon = {.systemImage = "star",
                   .tint = CommandIconTint::secondary,
                   .rendering = CommandIconRendering::standaloneTemplate}},
         root,
         true,
         CommandIconKind::TemplateImage{IconColor{SystemColor::gray}, 28}},
        {"application without a tint",
         {.category = CommandCategory::applications},
         root,
         true,
         CommandIconKind::AppCommandIcon{}},
        {"application with a tint",
         {.category = CommandCategory::applications, .icon = {.systemImage = "star", .tint = CommandIconTint::green}},
         root,
         true,
         CommandIconKind::AssetGlassIcon{CommandIconTint::green, IconColor{SystemColor::teal}, rootMetrics}},
        {"clipboard preview keeps 28 points on an imported screen",
         {.category = CommandCategory::clipboard,
          .icon = {.systemImage = "photo", .localPath = preview},
          .content = LauncherClipboardContent{.detail = previewDetail}},
         imported,
         true,
         CommandIconKind::ClippedImage{28, 7}},
        {"plain image on an imported screen",
         {.category = CommandCategory::extensions, .icon = {.systemImage = "star", .localPath = "/icon.png"}},
         imported,
         true,
         CommandIconKind::ClippedImage{22, 5.5}},
        {"bare symbol",
         {.icon = {.systemImage = "bolt", .rendering = CommandIconRendering::standaloneSymbol}},
         root,
         false,
         CommandIconKind::StandaloneCommandSymbol{"bolt", IconColor{SystemColor::secondary}, rootMetrics}},
        {"tinted symbol tile is prominent",
         {.icon = LauncherBuiltInCommandIconCatalog::store},
         imported,
         false,
         CommandIconKind::SymbolGlassIcon{"storefront.fill", IconColor{SystemColor::red}, true, importedMetrics}},
    };
    // The two symbol tiles differ in their source of colour: without a tint the category decides,
    // so system gives gray and a plain tile, while the store icon's tint gives red and a prominent
    // one.
    for (const auto& testCase : cases) {
        EXPECT_EQ(commandIconKind(command(testCase.shape), testCase.context, testCase.hasImage), testCase.expected)
            << testCase.name;
    }
}

TEST(CommandIconKindTests, LoadKeyAndLoadingFollowTheImageSources) {
    const auto application = command({.action = CommandAction::LaunchApplication{"/apps/editor.desktop"}});
    // The key joins id, local path and remote address with the separator character \x1F, and an
    // empty part keeps its separator. The path of the launched application fills the middle part
    // here, although the icon has no localPath.
    EXPECT_EQ(iconLoadKey(application), "test:icon\x1F/apps/editor.desktop\x1F");
    EXPECT_TRUE(loadsIconImage(application));

    const auto remote = command({.icon = {.systemImage = "globe", .remoteURL = "https://a.example/1.png"}});
    const auto otherRemote = command({.icon = {.systemImage = "globe", .remoteURL = "https://a.example/2.png"}});
    // The hex escape takes in every hex digit that follows it. The text after it starts with "h",
    // which ends the escape; a part starting with a digit or a letter from a to f would need the
    // literal split in two.
    EXPECT_EQ(iconLoadKey(remote), "test:icon\x1F\x1Fhttps://a.example/1.png");
    EXPECT_NE(iconLoadKey(remote), iconLoadKey(otherRemote));
    // A remote address changes the key but does not count as an image to load here, so the two
    // functions can disagree about the same command.
    EXPECT_FALSE(loadsIconImage(remote));

    const auto local = command({.icon = {.systemImage = "doc", .localPath = "/icon.png"}});
    EXPECT_EQ(iconLoadKey(local), "test:icon\x1F/icon.png\x1F");
    EXPECT_TRUE(loadsIconImage(local));
}

// A command with an image to load is drawn one way while it loads and another once it is
// there; a command without one has a single way.
TEST(CommandIconKindTests, KindsWithAndWithoutTheImageFollowWhetherTheCommandLoadsOne) {
    const auto root = CommandIconPresentationContext::rootCatalog;
    const auto application = command({.action = CommandAction::LaunchApplication{"/apps/editor.desktop"}});
    // The category is still system, so the launch action alone is enough to get AppCommandIcon
    // once the image is there.
    EXPECT_EQ(commandIconKinds(application, root),
              (CommandIconKinds{commandIconKind(application, root, false), CommandIconKind::AppCommandIcon{}}));
    // Until then the application is drawn as a symbol tile, the same kind as a command with
    // nothing to load.
    EXPECT_TRUE(
        std::holds_alternative<CommandIconKind::SymbolGlassIcon>(commandIconKinds(application, root).withoutImage));

    const auto picture = command({.category = CommandCategory::fileSearch,
                                  .icon = {.systemImage = "doc.fill", .localPath = "/home/al/sea.png"}});
    EXPECT_EQ(commandIconKinds(picture, root).withImage, commandIconKind(picture, root, true));

    const auto symbol = command({});
    EXPECT_EQ(commandIconKinds(symbol, root), (CommandIconKinds{commandIconKind(symbol, root, false), std::nullopt}));
}

TEST(CommandIconKindTests, ApplicationIconsFollowCategoryActionAndEntrySuffix) {
    struct Case {
        const char* name;
        CommandShape shape;
        bool usesApplication;
    };
    // One sign is enough: the category, the launch action or a localPath ending in ".desktop". The
    // suffix is compared with its case, so "editor.DESKTOP" does not count.
    const std::vector<Case> cases = {
        {"application category", {.category = CommandCategory::applications}, true},
        {"launches an application", {.action = CommandAction::LaunchApplication{"/a.desktop"}}, true},
        {"desktop entry path", {.icon = {.systemImage = "a", .localPath = "/apps/editor.desktop"}}, true},
        {"suffix in capitals", {.icon = {.systemImage = "a", .localPath = "/apps/editor.DESKTOP"}}, false},
        {"plain image", {.icon = {.systemImage = "a", .localPath = "/icon.png"}}, false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(usesApplicationIcon(command(testCase.shape)), testCase.usesApplication) << testCase.name;
    }
    EXPECT_TRUE(isFileSearchResult(command({.category = CommandCategory::fileSearch})));
}
