/*
 * Checks how a written shortcut becomes the key caps shown to the user: parsing, cap texts and
 * their order, cap widths, and the same texts read from QML. Text goes through
 * `LauncherKeyboardShortcut::parse` first, and the caps are made from its result.
 */
#include "KestrovaneViewToolkit/KeyCaps/KeyCaps.hpp"
#include "KestrovaneViewToolkit/KeyCaps/ShortcutCaps.hpp"
#include "KestrovaneViewToolkit/LauncherVisualTokens.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "ToolkitTestSupport.hpp"

#include <QFontMetricsF>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kestrovane;

TEST(ShortcutCapsTests, CapsNameLinuxModifiersAndShowKeysAsSymbols) {
    struct Case {
        const char* shortcut;
        std::vector<std::string> caps;
    };
    // Modifiers are renamed, not just reordered: cmd shows as Ctrl, opt as Alt, and ctrl as Super.
    // Names are read in any letter case, and a letter key is shown in upper case beyond ASCII too,
    // as é becoming É shows.
    const std::vector<Case> cases = {
        {"cmd+shift+k", {"Ctrl", "Shift", "K"}},
        {"opt+return", {"Alt", "↩"}},
        {"escape", {"Esc"}},
        {"forwarddelete", {"Del"}},
        {"backspace", {"⌫"}},
        {"/", {"/"}},
        {"cmd+/", {"Ctrl", "/"}},
        // Written order does not matter: caps follow the desktop's order.
        {"cmd+ctrl+shift+opt+tab", {"Ctrl", "Alt", "Shift", "Super", "⇥"}},
        // Remove-item is pressed as Shift+Delete here, and its caps say so.
        {"cmd+delete", {"Shift", "Del"}},
        {"COMMAND+K", {"Ctrl", "K"}},
        {"Command+k", {"Ctrl", "K"}},
        {"command+K", {"Ctrl", "K"}},
        {"Opt+PageUp", {"Alt", "⇞"}},
        {"SPACE", {"␣"}},
        {"shift+é", {"Shift", "É"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortcut);
        const auto shortcut = LauncherKeyboardShortcut::parse(c.shortcut);
        ASSERT_TRUE(shortcut.has_value());
        EXPECT_EQ(ShortcutCaps::capTexts(*shortcut), c.caps);
    }
}

TEST(ShortcutCapsTests, CapsAreSixteenWideAndWidenToTheirWord) {
    kestrovane::test::qtGuiTestApplication();
    // Font metrics need a running GUI application, which is why it is created first.
    const QFontMetricsF metrics(LauncherVisualTokens::shortcutCapFont());
    EXPECT_EQ(KeyCaps::capWidth(QStringLiteral("K")), 16);
    EXPECT_EQ(KeyCaps::capWidth(QStringLiteral("↩")), 16);
    for (const auto* word : {"Shift", "Super", "Ctrl"}) {
        SCOPED_TRACE(word);
        const auto width = KeyCaps::capWidth(QString::fromUtf8(word));
        EXPECT_GT(width, 16);
        // The text width is rounded up before the padding is added on both sides, so an advance of
        // 20.3 counts as 21 plus twice the padding.
        EXPECT_EQ(width, std::ceil(metrics.horizontalAdvance(QString::fromUtf8(word))) + 2 * KeyCaps::wordPadding);
    }
}

TEST(ShortcutCapsTests, QmlReadsTheCapsOfAWrittenShortcut) {
    kestrovane::test::qtGuiTestApplication();
    QQmlEngine engine;
    ToolkitTestSupport::prepareEngine(engine);
    EXPECT_EQ(ToolkitTestSupport::evaluate(engine, QStringLiteral("KeyCaps.capTexts('cmd+shift+k')")).toStringList(),
              (QStringList{"Ctrl", "Shift", "K"}));
    // One unknown part rejects the whole shortcut. The result is an empty list, not the caps of
    // the parts that could be read.
    EXPECT_TRUE(ToolkitTestSupport::evaluate(engine, QStringLiteral("KeyCaps.capTexts('cmd+nonsense+k')"))
                    .toStringList()
                    .isEmpty());
}
