#include "Platform/HotKeys/HotKeyCenter.hpp"

#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "Platform/HotKeys/X11HotKeyGrabber.hpp"
#include "Support/PostedTaskQueue.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kestrovane;

// Two of our hot keys set to one shortcut share its grab: the one turned off or
// changed keeps the other's key grabbed, so no other program can take it meanwhile.
TEST(HotKeyCenterTests, LettingGoOfOneCentresKeyKeepsItForAnotherCentreOnTheSameKey) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X server (CI runs the tests under xvfb-run)";
    }
    kestrovane::test::PostedTaskQueue main;
    const auto grabber = X11HotKeyGrabber::connect(main);
    const auto rival = X11HotKeyGrabber::connect(main);
    ASSERT_NE(grabber, nullptr);
    ASSERT_NE(rival, nullptr);
    // F10 (key code 109) with Shift and Super: a key no other test takes.
    const KeyboardShortcutDescriptor shortcut{109, KeyboardShortcutDescriptor::shiftModifier |
                                                       KeyboardShortcutDescriptor::controlModifier};
    constexpr std::uint32_t f10 = 0xffc7;
    constexpr std::uint16_t shiftSuper = 0x1 | 0x40;

    HotKeyCenter launcher(grabber);
    HotKeyCenter confetti(grabber);
    ASSERT_EQ(launcher.registerHotKey(shortcut.keyCode, shortcut.modifiers, 1, [] {}), 0);
    ASSERT_EQ(confetti.registerHotKey(shortcut.keyCode, shortcut.modifiers, 3, [] {}), 0);

    confetti.unregister();
    EXPECT_TRUE(launcher.isHeld());
    EXPECT_FALSE(confetti.isHeld());
    EXPECT_EQ(rival->grab(f10, shiftSuper, [] {}).status, X11HotKeyGrabber::heldByAnotherClient);

    launcher.unregister();
    EXPECT_FALSE(launcher.isHeld());
    EXPECT_EQ(rival->grab(f10, shiftSuper, [] {}).status, X11HotKeyGrabber::grabSucceeded);
}
