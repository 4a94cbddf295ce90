/*
 * Checks how launcher state becomes the plain values that the menu views draw: the action palette,
 * the footer's context icon, the system menu and the context card. Each test builds a snapshot or
 * command by hand, passes it through one conversion function and compares the resulting
 * properties, so no window or QML engine is made here. The palette tests also pass in a panel size
 * and a text measurer, since its width and list height depend on more than the snapshot.
 */
#include "LauncherFeature/Views/Menus/MenuViewProperties.hpp"

#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"

#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"
#include "ViewsTestSupport.hpp"

#include <QColor>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// Every byte is 1 point wide, so only the fixed parts of the width rule count.
class ByteMeasurer final : public LauncherTextMeasurer {
public:
    // Ignores the font, so the expected widths do not vary with the fonts installed on the
    // machine.
    [[nodiscard]] double width(std::string_view text, const LauncherFont&) const override {
        return static_cast<double>(text.size());
    }
};

// Passes the id for both texts of the action, as these tests look actions up by id and don't check
// row titles.
LauncherAction action(const std::string& id, std::optional<LauncherKeyboardShortcut> shortcut = std::nullopt) {
    return ViewsTestSupport::menuAction(id, id, std::move(shortcut));
}

} // namespace

TEST(MenuViewPropertiesTests, PaletteRowsCarryDividersCapsAndTheListHeight) {
    auto copy = action("calendar:copy-title", LauncherKeyboardShortcut::parse("Cmd ,"));
    copy.isActive = true;
    auto picture = action("default:open-file");
    picture.iconPath = "/tmp/picture.png";
    picture.iconTint = CommandIconTint::green;
    auto app = action("default:open-app");
    app.iconPath = "/usr/share/applications/x.desktop";
    // The app is in actions but not in visibleActions, and three rows come out: rows are made from
    // the visible actions.
    const LauncherActionPaletteSnapshot snapshot{.isVisible = true,
                                                 .contextTitle = "Report",
                                                 .query = "",
                                                 .actions = {picture, copy, action("file:move-to-trash"), app},
                                                 .visibleActions = {picture, copy, action("file:move-to-trash")},
                                                 .selectedActionID = "calendar:copy-title"};
    const auto properties = actionPaletteProperties(snapshot, {1000, 600}, ByteMeasurer{});

    EXPECT_EQ(properties.contextTitle, QStringLiteral("Report"));
    // In a panel 1000 wide the palette keeps its own width of 292; the narrow panel test below has
    // 250 cut it down.
    EXPECT_EQ(properties.width, 292);
    EXPECT_EQ(properties.listHeight, 141);
    EXPECT_EQ(properties.selectedActionID, QStringLiteral("calendar:copy-title"));
    ASSERT_EQ(properties.rows.size(), 3);
    // The first row has no row above to be divided from. The three ids differ in the part before
    // the colon: default, calendar, file.
    EXPECT_FALSE(properties.rows[0].showsDivider);
    EXPECT_TRUE(properties.rows[1].showsDivider);
    EXPECT_TRUE(properties.rows[2].showsDivider);
    // The shortcut was parsed from "Cmd ," and its Cmd is shown as Ctrl, with one cap for each
    // key.
    EXPECT_EQ(properties.rows[1].shortcutCaps, (QStringList{QStringLiteral("Ctrl"), QStringLiteral(",")}));
    EXPECT_TRUE(properties.rows[1].isActive);
    EXPECT_TRUE(properties.rows[2].shortcutCaps.isEmpty());
    EXPECT_EQ(properties.rows[0].image, IconImageProvider::localAssetSource("/tmp/picture.png"));
    // This action was given no icon path, so its image source stays empty.
    EXPECT_TRUE(properties.rows[2].image.isEmpty());
    EXPECT_EQ(properties.rows[0].imageTint, qColor(color(CommandIconTint::green)))
        << "a tinted image is filled as a template";
    EXPECT_EQ(properties.rows[1].imageTint, QColor(Qt::transparent)) << "an untinted one keeps its colours";
}

TEST(MenuViewPropertiesTests, TheContextIconIsAWhiteTemplateOnlyForATintedIcon) {
    // Built in full because it needs a tint; the command from listCommand() serves as the untinted
    // case.
    const LauncherCommand tinted(
        LauncherCommandIdentity("notes", CommandCategory::applications),
        {.title = "Notes", .icon = {.systemImage = "note.text", .tint = CommandIconTint::orange}}, {}, std::nullopt,
        LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{}, false});
    struct Case {
        const char* name;
        LauncherCommand command;
        bool isTinted;
    };
    const Case cases[] = {
        {"tinted", tinted, true},
        {"untinted", ViewsTestSupport::listCommand("calc", "Calculator"), false},
    };
    for (const auto& c : cases) {
        const auto icon = footerContextIconProperties(c.command, nullptr);
        EXPECT_EQ(icon.isTinted, c.isTinted) << c.name;
        // A default QColor is invalid, which stands for no template colour; that differs from a
        // valid but transparent one.
        EXPECT_EQ(icon.imageStyle.templateColor, c.isTinted ? QColor(Qt::white) : QColor()) << c.name;
        EXPECT_FALSE(icon.tile.stops.isEmpty()) << c.name;
        EXPECT_TRUE(icon.image.isEmpty()) << c.name << ": no icon provider";
    }
    // With a null icon provider the image is empty, but the symbol name still comes through for
    // the view to draw.
    EXPECT_EQ(footerContextIconProperties(tinted, nullptr).systemImage, QStringLiteral("note.text"));
}

TEST(MenuViewPropertiesTests, AnApplicationsActionShowsTheDesktopsIconForItsEntry) {
    auto app = action("default:open-app");
    app.iconPath = "/usr/share/applications/x.desktop";
    const LauncherActionPaletteSnapshot snapshot{.isVisible = true, .actions = {app}, .visibleActions = {app}};
    const auto properties = actionPaletteProperties(snapshot, {1000, 600}, ByteMeasurer{});
    // A .desktop path is resolved as a workspace icon, whereas the .png path in the first test
    // becomes a local asset.
    EXPECT_EQ(properties.rows[0].image,
              IconImageProvider::workspaceIconSource("/usr/share/applications/x.desktop", {64, 64}, true));
}

TEST(MenuViewPropertiesTests, ANarrowPanelBoundsThePaletteAndAnEmptyListKeepsOneRow) {
    // One action exists but none is visible, as when a query matches nothing. The list is then 38
    // high and has no rows.
    const LauncherActionPaletteSnapshot snapshot{.isVisible = true, .query = "zzz", .actions = {action("a:b")}};
    const auto properties = actionPaletteProperties(snapshot, {250, 100}, ByteMeasurer{});
    EXPECT_EQ(properties.width, 250);
    EXPECT_EQ(properties.listHeight, 38);
    EXPECT_EQ(properties.contextTitle, QString());
    EXPECT_TRUE(properties.rows.isEmpty());
}

TEST(MenuViewPropertiesTests, SystemMenuLabelsAndTintsFollowTheSnapshot) {
    using Phase = CommandExecutionFeedback::Phase;
    // The label depends on what is present: feedback comes before a context command, and "button"
    // is left when there is neither. The tint needs finished feedback, so a running command has
    // the feedback label but no tint.
    struct Case {
        const char* name;
        std::optional<CommandExecutionFeedback> feedback;
        bool hasContext;
        QString label;
        bool tinted;
    };
    const Case cases[] = {
        {"plain", std::nullopt, false, QStringLiteral("button"), false},
        {"context", std::nullopt, true, QStringLiteral("context"), false},
        {"running wins over context", CommandExecutionFeedback{"1", Phase::running, "Moving"}, true,
         QStringLiteral("feedback"), false},
        {"success", CommandExecutionFeedback{"1", Phase::success, "Copied"}, false, QStringLiteral("feedback"), true},
        {"failure", CommandExecutionFeedback{"1", Phase::failure, "Failed"}, false, QStringLiteral("feedback"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MorphingSystemMenu::Snapshot snapshot{.statusMessage = "Ready",
                                              .actions = {action("system:settings"), action("system:quit")},
                                              .selectedActionID = "system:quit",
                                              .executionFeedback = c.feedback};
        if (c.hasContext) {
            snapshot.contextCommand = ViewsTestSupport::listCommand("notes", "Notes");
        }
        const auto properties = systemMenuProperties(snapshot);
        EXPECT_EQ(properties.label, c.label);
        // An invalid colour means no tint, so validity is what tells the finished phases from the
        // others.
        EXPECT_EQ(properties.glassTint.isValid(), c.tinted);
        EXPECT_EQ(properties.rows.size(), 2);
        EXPECT_EQ(properties.selectedActionID, QStringLiteral("system:quit"));
        // When feedback and a context command are both set, as in the running case, the feedback
        // title is the one compared.
        if (c.feedback) {
            EXPECT_EQ(properties.feedbackTitle, QString::fromStdString(c.feedback->title));
        } else if (c.hasContext) {
            EXPECT_EQ(properties.contextTitle, QStringLiteral("Notes"));
        }
    }
}

TEST(MenuViewPropertiesTests, ContextCardCarriesItsFaceAndOpaqueAccent) {
    const ContextSuggestionCard::Face face{.symbol = "calendar",
                                           .title = "My Schedule",
                                           .headlineDetail = "Today - 1 event",
                                           .subtitle = "Next: Standup - 09:05",
                                           .accent = {.red = 0.75, .green = 0.18, .blue = 0.84}};
    const auto properties = contextSuggestionCardProperties(face);
    EXPECT_EQ(properties.title, QStringLiteral("My Schedule"));
    EXPECT_EQ(properties.subtitle, QStringLiteral("Next: Standup - 09:05"));
    // The tolerance allows for QColor storing channels as integers: at 8 bits, 0.75 would become
    // 191/255, about 0.749.
    EXPECT_NEAR(properties.accent.redF(), 0.75, 0.01);
    // The accent was given without an alpha, and it must come out fully opaque.
    EXPECT_EQ(properties.accent.alphaF(), 1);
}
