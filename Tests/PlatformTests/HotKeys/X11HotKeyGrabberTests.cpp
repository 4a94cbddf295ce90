#include "Platform/HotKeys/X11HotKeyGrabber.hpp"

#include "KestrovaneShared/MainExecutor.hpp"

#include <gtest/gtest.h>

// After gtest: Xlib defines macros (None, Bool) that clash with its names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>

using namespace kestrovane;

namespace {

// Collects what the reader thread posts so the test can wait for it.
class WaitingExecutor final : public MainExecutor {
public:
    void post(Task task) override {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        posted_.notify_all();
    }
    CancellationToken postAfter(std::chrono::nanoseconds, Task task) override {
        post(std::move(task));
        return {};
    }
    bool isCurrent() const override { return true; }

    // Runs the next posted task; false when none arrives within the safety limit.
    bool runNext() {
        std::unique_lock lock(mutex_);
        if (!posted_.wait_for(lock, std::chrono::seconds(10), [this] { return !tasks_.empty(); })) {
            return false;
        }
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Task> tasks_;
};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

} // namespace

TEST(X11HotKeyGrabberTests, GrabsFireOnThePressedKeyAndConflictsAreReported) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X server (CI runs the tests under xvfb-run)";
    }
    WaitingExecutor main;
    auto grabber = X11HotKeyGrabber::connect(main);
    ASSERT_NE(grabber, nullptr);

    int presses = 0;
    std::optional<std::uint32_t> pressTime;
    const auto grab = grabber->grab(XK_F12, 0x1 | 0x40 /* Shift+Super */, [&] {
        ++presses;
        pressTime = grabber->pressTimeBeingHandled();
    });
    ASSERT_EQ(grab.status, X11HotKeyGrabber::grabSucceeded);

    // A second client asking for the same combination is refused.
    auto rival = X11HotKeyGrabber::connect(main);
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(rival->grab(XK_F12, 0x41, [] {}).status, X11HotKeyGrabber::heldByAnotherClient);

    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    ASSERT_NE(display, nullptr);
    const auto shift = XKeysymToKeycode(display.get(), XK_Shift_L);
    const auto super = XKeysymToKeycode(display.get(), XK_Super_L);
    const auto f12 = XKeysymToKeycode(display.get(), XK_F12);
    ASSERT_NE(f12, 0);
    for (const auto& [key, down] :
         {std::pair{shift, True}, {super, True}, {f12, True}, {f12, False}, {super, False}, {shift, False}}) {
        XTestFakeKeyEvent(display.get(), key, down, CurrentTime);
    }
    XFlush(display.get());
    ASSERT_TRUE(main.runNext());
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(pressTime); // the server's time of the press, known while its handler runs
    EXPECT_FALSE(grabber->pressTimeBeingHandled());

    grabber->release(grab.token);
    EXPECT_EQ(rival->grab(XK_F12, 0x41, [] {}).status, X11HotKeyGrabber::grabSucceeded);
}
