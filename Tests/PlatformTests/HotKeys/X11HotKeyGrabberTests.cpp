/*
 * Tests global key grabs against a real X server, and skips where no display is set. One grabber
 * holds the key, a rival on its own connection shows whether the server still considers it taken,
 * and a third connection fakes the key strokes. A press comes back as a task on the test's queue,
 * so handlers run only when the test runs that task.
 */
#include "Platform/HotKeys/X11HotKeyGrabber.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "Support/PostedTaskQueue.hpp"

#include <gtest/gtest.h>

// After gtest: Xlib defines macros (None, Bool) that clash with its names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdlib>

using namespace kestrovane;

namespace {

// Closes the connection on every way out of a test, including the early return of a failed ASSERT.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

} // namespace

TEST(X11HotKeyGrabberTests, GrabsFireOnThePressedKeyAndConflictsAreReported) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X server (CI runs the tests under xvfb-run)";
    }
    kestrovane::test::PostedTaskQueue main;
    auto grabber = X11HotKeyGrabber::connect(main);
    ASSERT_NE(grabber, nullptr);

    int presses = 0;
    std::optional<std::uint32_t> pressTime;
    const auto grab = grabber->grab(XK_F12, 0x1 | 0x40 /* Shift+Super */, [&] {
        ++presses;
        // Copied here because the time is available only while the handler runs; afterwards the
        // grabber must report none.
        pressTime = grabber->pressTimeBeingHandled();
    });
    ASSERT_EQ(grab.status, X11HotKeyGrabber::grabSucceeded);

    // A second client asking for the same combination is refused.
    auto rival = X11HotKeyGrabber::connect(main);
    ASSERT_NE(rival, nullptr);
    // 0x41 is 0x1 | 0x40, the same Shift+Super mask as above.
    EXPECT_EQ(rival->grab(XK_F12, 0x41, [] {}).status, X11HotKeyGrabber::heldByAnotherClient);

    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    ASSERT_NE(display, nullptr);
    const auto shift = XKeysymToKeycode(display.get(), XK_Shift_L);
    const auto super = XKeysymToKeycode(display.get(), XK_Super_L);
    const auto f12 = XKeysymToKeycode(display.get(), XK_F12);
    ASSERT_NE(f12, 0);
    // The modifiers go down before F12 and come up after it, so the server sees the press with
    // exactly the grabbed mask.
    for (const auto& [key, down] :
         {std::pair{shift, True}, {super, True}, {f12, True}, {f12, False}, {super, False}, {shift, False}}) {
        XTestFakeKeyEvent(display.get(), key, down, CurrentTime);
    }
    // Xlib buffers requests, so without the flush the strokes might never leave this client.
    XFlush(display.get());
    ASSERT_TRUE(main.runNext());
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(pressTime); // the server's time of the press, known while its handler runs
    EXPECT_FALSE(grabber->pressTimeBeingHandled());

    // The rival's success below proves that the release reached the server and not just the
    // grabber's own records.
    grabber->release(grab.token);
    EXPECT_EQ(rival->grab(XK_F12, 0x41, [] {}).status, X11HotKeyGrabber::grabSucceeded);
}

// Two registrations of one key and mask share the server's grab: letting one go keeps
// the key for the other, and only the last release frees it.
TEST(X11HotKeyGrabberTests, ReleasingOneOfTwoRegistrationsOfAKeyKeepsItsGrab) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X server (CI runs the tests under xvfb-run)";
    }
    kestrovane::test::PostedTaskQueue main;
    auto grabber = X11HotKeyGrabber::connect(main);
    auto rival = X11HotKeyGrabber::connect(main);
    ASSERT_NE(grabber, nullptr);
    ASSERT_NE(rival, nullptr);
    constexpr std::uint16_t shiftSuper = 0x1 | 0x40;

    int kept = 0;
    const auto first = grabber->grab(XK_F11, shiftSuper, [] {});
    // Only this registration counts presses, so the count shows that the handler which stayed is
    // the one that runs.
    const auto second = grabber->grab(XK_F11, shiftSuper, [&] { ++kept; });
    ASSERT_EQ(first.status, X11HotKeyGrabber::grabSucceeded);
    ASSERT_EQ(second.status, X11HotKeyGrabber::grabSucceeded);

    // Releases the older registration, the one that asked the server first, so the grab must not
    // depend on who made it.
    grabber->release(first.token);
    EXPECT_TRUE(grabber->isGrabbed(XK_F11, shiftSuper));
    EXPECT_EQ(rival->grab(XK_F11, shiftSuper, [] {}).status, X11HotKeyGrabber::heldByAnotherClient);

    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    ASSERT_NE(display, nullptr);
    const auto shift = XKeysymToKeycode(display.get(), XK_Shift_L);
    const auto super = XKeysymToKeycode(display.get(), XK_Super_L);
    const auto f11 = XKeysymToKeycode(display.get(), XK_F11);
    for (const auto& [key, down] :
         {std::pair{shift, True}, {super, True}, {f11, True}, {f11, False}, {super, False}, {shift, False}}) {
        XTestFakeKeyEvent(display.get(), key, down, CurrentTime);
    }
    XFlush(display.get());
    ASSERT_TRUE(main.runNext());
    // One press gives one call, although the key was registered twice.
    EXPECT_EQ(kept, 1);

    // With no registration left the server's grab must go too, which lets the rival in.
    grabber->release(second.token);
    EXPECT_FALSE(grabber->isGrabbed(XK_F11, shiftSuper));
    EXPECT_EQ(rival->grab(XK_F11, shiftSuper, [] {}).status, X11HotKeyGrabber::grabSucceeded);
}
