/*
 * Builds the real HUD panel, hands it a presentation and a width through setContent, and reads
 * back what reached the screen side. The path checked runs from the content through the root
 * item's "hud" object to the items found by object name: symbol, icon, title, subtitle and
 * capsule. Most tests never show the window, so positions are read straight from the items, in
 * some cases after forcing pending layout. Widths matter throughout, since they decide whether a
 * text wraps, stays on one line or is cut.
 */
#include "Platform/Shell/HUD/QtHUDPanel.hpp"

#include "LauncherFeature/HUD/KestrovaneHUDGeometry.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDSubtitleFitting.hpp"
#include "Platform/Shell/HUD/KestrovaneHUDFonts.hpp"
#include "Platform/Shell/HUD/KestrovaneHUDViewModel.hpp"
#include "Platform/Shell/HUD/QtAccessibilityAnnouncer.hpp"

#include "Support/Qt/QtGuiTest.hpp"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrovane;
using kestrovane::test::QtGuiTest;
using PresentationKind = KestrovaneHUDPresentation::Kind;

using QtHUDPanelTests = QtGuiTest;

TEST_F(QtHUDPanelTests, LoadsItsViewAsAnUnfocusedClickThroughWindow) {
    QtHUDPanel panel{KestrovaneIconClient{}};
    ASSERT_NE(panel.rootItem(), nullptr);
    // The HUD floats over other programs, so it must let clicks through to what lies below and
    // must not take the keyboard from the window in use.
    const auto flags = panel.window()->flags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));

    panel.setContent({"Slack", "No active call", "None found", std::nullopt, "exclamationmark.triangle.fill",
                      PresentationKind::warning, 3.0, std::nullopt},
                     300);
    auto* hud = panel.rootItem()->property("hud").value<QObject*>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->property("title").toString(), "Slack");
    // With no command in the content, the symbol name alone decides the accessory.
    EXPECT_EQ(hud->property("accessory").value<KestrovaneHUDViewModel::Accessory>(),
              KestrovaneHUDViewModel::Accessory::Symbol);
    EXPECT_EQ(hud->property("symbolName").toString(), "exclamationmark.triangle.fill");
    // The content carries no colour, only the warning kind, so this orange is derived from the
    // kind on the way to the view.
    EXPECT_EQ(hud->property("symbolColor").value<QColor>(), QColor(0xFF, 0x95, 0x00));
    // The view model having the name is not enough: the item that draws the symbol must have
    // received it through its binding too.
    auto* symbol = panel.rootItem()->findChild<QQuickItem*>("symbol");
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->property("name").toString(), "exclamationmark.triangle.fill");
    // The root comes out 16 wider than the 300 passed to setContent, and the frame set further
    // down uses the same 316.
    EXPECT_EQ(panel.rootItem()->width(), 316);

    QtAccessibilityAnnouncer announcer;
    // The announcer needs its target before it announces, because the text lands in the
    // announcement property of the hud object reached through that item.
    announcer.setTarget(panel.rootItem());
    announcer.announce("No active call. None found", AnnouncementPriority::high);
    EXPECT_EQ(hud->property("announcement").toString(), "No active call. None found");

    panel.setFrame(ScreenRect{100, 32, 316, 68});
    panel.animateVisibility(true, true, false);
    panel.orderFront();
    EXPECT_TRUE(panel.isVisible());
    // Jumps to the end of the fade and scale, so the final values can be checked without waiting
    // for real time to pass.
    panel.finishVisibilityAnimation();
    auto* capsule = panel.rootItem()->findChild<QQuickItem*>("capsule");
    ASSERT_NE(capsule, nullptr);
    EXPECT_DOUBLE_EQ(capsule->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(capsule->scale(), 1.0);
    panel.orderOut();
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(QtHUDPanelTests, ACommandPreviewShowsTheCommandsIconThroughTheIconProvider) {
    QtHUDPanel panel{KestrovaneIconClient{}};
    // Has both a symbol and an image path, so the test also settles which one wins: the image.
    const LauncherCommand files(
        LauncherCommandIdentity("app:files", CommandCategory::applications),
        {.title = "Files", .icon = {.systemImage = "folder.fill", .localPath = "/usr/share/pixmaps/files.png"}}, {},
        std::nullopt, LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{"ran"}});
    panel.setContent({"Files", "Opened", "", files, std::nullopt, PresentationKind::neutral, 1.0, std::nullopt}, 300);
    auto* hud = panel.rootItem()->property("hud").value<QObject*>();
    auto* icon = panel.rootItem()->findChild<QQuickItem*>("icon");
    ASSERT_TRUE(hud && icon);
    EXPECT_TRUE(hud->property("hasIcon").toBool());
    // The id and the path are percent-encoded so that their own colons and slashes cannot be taken
    // for parts of the URL: "app:files" becomes app%3Afiles and each slash of the path %2F. A %1F
    // separator follows the id and another follows the path, with nothing after the second one
    // here.
    EXPECT_EQ(icon->property("image").toUrl().toString(),
              "image://kestrovane-icon/command/app%3Afiles%1F%2Fusr%2Fshare%2Fpixmaps%2Ffiles.png%1F");

    // The same panel now gets content without a command. The hud and icon pointers from before are
    // read again, so the items must be updated in place, and the old image must not linger behind
    // the new title.
    panel.setContent({"Done", "", "", std::nullopt, std::nullopt, PresentationKind::neutral, 1.0, std::nullopt}, 300);
    EXPECT_FALSE(hud->property("hasIcon").toBool());
    EXPECT_TRUE(icon->property("image").toUrl().isEmpty());
}

// A calculator answer has no image: its symbol is drawn in the icon's place.
TEST_F(QtHUDPanelTests, ACommandWithoutAnImageShowsItsSymbol) {
    QtHUDPanel panel{KestrovaneIconClient{}};
    const LauncherCommand answer(LauncherCommandIdentity("calculator:14", CommandCategory::calculator),
                                 {.title = "2+3*4", .icon = {.systemImage = "function"}}, {}, std::nullopt,
                                 LauncherCommandSearchMetadata({}, 0), {CommandAction::CopyToClipboard{"14"}});
    // The content names its own symbol, "clipboard", while the command names "function". Searching
    // for "function" below therefore proves that the command's symbol is the one drawn.
    panel.setContent({"Copied 14", "", "", answer, "clipboard", PresentationKind::neutral, 1.0, std::nullopt}, 300);
    auto* icon = panel.rootItem()->findChild<QQuickItem*>("icon");
    ASSERT_NE(icon, nullptr);
    const auto symbols = icon->findChildren<QQuickItem*>();
    // The symbol is looked for at any depth below the icon item. isVisible also takes the
    // ancestors into account, so a match inside a hidden parent does not count.
    EXPECT_TRUE(std::ranges::any_of(symbols, [](QQuickItem* item) {
        return item->isVisible() && item->property("name").toString() == QLatin1String("function");
    })) << "the answer's symbol is drawn";
}

// A failure's cause runs on to a second line rather than being cut at the first.
TEST_F(QtHUDPanelTests, ALongSubtitleWrapsToASecondLine) {
    QtHUDPanel panel{KestrovaneIconClient{}};
    panel.setContent({"Broken Gizmo",
                      "Could not start Broken Gizmo. The program \"/none/of/these/folders/gizmo\" was not found.", "",
                      std::nullopt, "exclamationmark.triangle.fill", PresentationKind::warning, 4.0, std::nullopt},
                     405);
    auto* subtitle = panel.rootItem()->findChild<QQuickItem*>("subtitle");
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->property("lineCount").toInt(), 2);
    // Two lines alone would not prove the text complete, since a text limited to two lines can
    // still be elided on the second.
    EXPECT_FALSE(subtitle->property("truncated").toBool()) << "the program's path is shown whole";
    auto* capsule = panel.rootItem()->findChild<QQuickItem*>("capsule");
    // The subtitle's position is relative to its parent, so its rectangle is mapped into the
    // capsule's coordinates, where 0 and the capsule's height are the limits.
    const auto frame = subtitle->mapRectToItem(capsule, QRectF(0, 0, subtitle->width(), subtitle->height()));
    EXPECT_GE(frame.top(), 0);
    EXPECT_LE(frame.bottom(), capsule->height()) << "both lines stay inside the capsule";
}

// A confirmation that says everything in its title ("Copied 14") draws it alone,
// centred in the capsule, with no empty line below it.
TEST_F(QtHUDPanelTests, ATitleWithoutSubtitleStandsAloneInTheMiddle) {
    QtHUDPanel panel{KestrovaneIconClient{}};
    panel.setContent({"Copied 14", "", "", std::nullopt, "clipboard", PresentationKind::neutral, 1.0, std::nullopt},
                     300);
    auto* subtitle = panel.rootItem()->findChild<QQuickItem*>("subtitle");
    auto* capsule = panel.rootItem()->findChild<QQuickItem*>("capsule");
    ASSERT_TRUE(subtitle && capsule);
    // Hidden, not just empty: Qt Quick positioners and layouts skip invisible items, while an
    // empty text would still take up a line's height.
    EXPECT_FALSE(subtitle->isVisible());
    auto* column = subtitle->parentItem();
    // No frame is rendered in this test, so pending layout has to be run by hand, first for the
    // column and then for the item around it. Without this the title's position could be stale.
    column->ensurePolished(); // laid out as the next frame would
    column->parentItem()->ensurePolished();
    // Relies on the title being the first child of the subtitle's parent. An item placed before it
    // would be measured instead.
    auto* title = column->childItems().front();
    const auto frame = title->mapRectToItem(capsule, QRectF(0, 0, title->width(), title->height()));
    // One pixel of tolerance leaves room for rounding of the text's height and position.
    EXPECT_NEAR(frame.center().y(), capsule->height() / 2, 1.0);
}

// A copied value too long for the widest capsule shows whole on a second line.
TEST_F(QtHUDPanelTests, ALongCopyConfirmationWrapsToASecondLineWhole) {
    QtHUDPanel panel{KestrovaneIconClient{}};
    panel.setContent({"Copied color(display-p3 0.9388 0.5575 0.4255 / 0.8500) and a little more", "", "", std::nullopt,
                      "clipboard", PresentationKind::neutral, 1.0, std::nullopt},
                     KestrovaneHUDGeometry::maximumWidth);
    auto* title = panel.rootItem()->findChild<QQuickItem*>("title");
    auto* capsule = panel.rootItem()->findChild<QQuickItem*>("capsule");
    ASSERT_TRUE(title && capsule);
    EXPECT_EQ(title->property("lineCount").toInt(), 2);
    EXPECT_FALSE(title->property("truncated").toBool()) << "the value is shown to its end";
    title->parentItem()->ensurePolished();
    title->parentItem()->parentItem()->ensurePolished();
    const auto frame = title->mapRectToItem(capsule, QRectF(0, 0, title->width(), title->height()));
    EXPECT_GE(frame.top(), 0);
    EXPECT_LE(frame.bottom(), capsule->height()) << "both lines stay inside the capsule";

    // Over a subtitle the title keeps to its one line.
    panel.setContent({"Copied color(display-p3 0.9388 0.5575 0.4255 / 0.8500) and a little more", "Clipboard", "",
                      std::nullopt, "clipboard", PresentationKind::neutral, 1.0, std::nullopt},
                     KestrovaneHUDGeometry::maximumWidth);
    // Title and width are the same as before, so the added subtitle is the only cause of the
    // change from two lines to one.
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
}

// A program's path too long for two lines loses its middle, as the heads-up service
// fits it with these fonts, and the sentence keeps its end: why it failed.
TEST_F(QtHUDPanelTests, AFailureWithALongPathShowsItsSentenceToTheEnd) {
    QtHUDPanel panel{KestrovaneIconClient{}};
    const LauncherCommand studio(LauncherCommandIdentity("app:studio", CommandCategory::applications),
                                 {.title = "Broken Widget Studio", .icon = {.systemImage = "app"}}, {}, std::nullopt,
                                 LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{"ran"}});
    const std::string sentence = "Could not start Broken Widget Studio: "
                                 "/opt/widget-studio/bin/definitely-missing-widget-studio-launcher is not installed.";
    constexpr double width = KestrovaneHUDGeometry::maximumWidth;
    // Derived from the same width that setContent gets below, so the fitting and the drawing work
    // with the same space.
    const double textWidth = KestrovaneHUDGeometry::textWidth(width, true, true);
    // The fitting only asks whether a candidate text fits; the measuring with the subtitle's font
    // is left to the callback.
    const auto shown = KestrovaneHUDSubtitleFitting::fitted(
        sentence, [&](const std::string& text) { return KestrovaneHUDFonts::subtitleFits(text, textWidth); });
    // Guards the test's own premise: if the sentence fitted unchanged, the checks below would say
    // nothing about shortening.
    ASSERT_NE(shown, sentence) << "the sentence is too long for two lines as it is";
    EXPECT_TRUE(shown.starts_with("Could not start Broken Widget Studio: /opt/"));
    EXPECT_TRUE(shown.ends_with("-launcher is not installed."));
    EXPECT_NE(shown.find("…"), std::string::npos);

    panel.setContent({"Broken Widget Studio", shown, sentence, studio, "exclamationmark.triangle.fill",
                      PresentationKind::warning, 4.5, std::nullopt},
                     width);
    auto* subtitle = panel.rootItem()->findChild<QQuickItem*>("subtitle");
    ASSERT_NE(subtitle, nullptr);
    // The view must show the fitted text as it was given, without shortening it a second time.
    EXPECT_EQ(subtitle->property("text").toString().toStdString(), shown);
    EXPECT_LE(subtitle->property("lineCount").toInt(), 2);
    // Truncation here would mean that the measuring and the QML text disagree about what fits in
    // two lines.
    EXPECT_FALSE(subtitle->property("truncated").toBool()) << "nothing is cut at the end";
}
