#include "Platform/X11/X11PointerMotion.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <gtest/gtest.h>

// After gtest: Xlib defines macros (None, Bool) that clash with its names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace kestrovane {
namespace {

struct X11DisplayClosing {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

TEST(X11PointerMotionTests, MotionAnywhereOnTheDesktopIsReported) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X server (CI runs the tests under xvfb-run)";
    }
    ASSERT_NE(test::qtGuiTestApplication(), nullptr);
    int motions = 0;
    auto watch = X11PointerMotion::watch([&motions] { ++motions; });
    ASSERT_NE(watch, nullptr);

    // Another client moves the pointer, as the user would.
    std::unique_ptr<Display, X11DisplayClosing> display(XOpenDisplay(nullptr));
    ASSERT_NE(display, nullptr);
    XTestFakeMotionEvent(display.get(), -1, 10, 20, CurrentTime);
    XTestFakeMotionEvent(display.get(), -1, 300, 200, CurrentTime);
    XFlush(display.get());
    EXPECT_TRUE(test::processEventsUntil([&motions] { return motions > 0; }));
}

} // namespace
} // namespace kestrovane
