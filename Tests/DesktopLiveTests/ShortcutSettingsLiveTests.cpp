#include "DesktopLiveTests/LiveAccessibilityDesktopTest.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "OnboardingFeature/ShortcutSettingsVocabulary.hpp"
#include "Platform/Accessibility/AccessibilityWorker.hpp"
#include "Platform/Accessibility/AtspiAccessibilityTree.hpp"
#include "Platform/QtMainExecutor.hpp"
#include "Platform/Setup/Onboarding/ShortcutHolderLookup.hpp"
#include "Platform/Setup/Onboarding/ShortcutSettingsLiveReading.hpp"
#include "Support/ScreenRectPrinting.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <thread>

// After gtest and Qt: Xlib defines macros (None, Bool) that clash with their names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Guidance = ShortcutSettingsGuidance;

// The fixture's Settings: its process and the screen frames it printed, the latest of each name.
class KeyboardSettingsFixture {
public:
    KeyboardSettingsFixture() {
        startOnTheAccessibilityBus(process_, QStringLiteral(KESTROVANE_KEYBOARD_SETTINGS_FIXTURE));
    }
    ~KeyboardSettingsFixture() {
        process_.kill();
        process_.waitForFinished();
    }
    KeyboardSettingsFixture(const KeyboardSettingsFixture&) = delete;
    KeyboardSettingsFixture& operator=(const KeyboardSettingsFixture&) = delete;

    [[nodiscard]] bool started() { return process_.waitForStarted(); }

    // The frame last printed for `name`, read from what the fixture wrote so far.
    std::optional<ScreenRect> frame(const std::string& name) {
        process_.waitForReadyRead(0);
        while (process_.canReadLine()) {
            const auto line = process_.readLine().trimmed().toStdString();
            const auto colon = line.rfind(": ");
            if (colon == std::string::npos) {
                continue;
            }
            ScreenRect read;
            if (std::sscanf(line.c_str() + colon + 2, "%lf %lf %lf %lf", &read.x, &read.y, &read.width, &read.height) ==
                4) {
                frames_[line.substr(0, colon)] = read;
            }
        }
        const auto found = frames_.find(name);
        return found == frames_.end() ? std::nullopt : std::optional(found->second);
    }

private:
    QProcess process_;
    std::map<std::string, ScreenRect> frames_;
};

// Types and clicks as a person does, through the X server.
class Person {
public:
    Person() : display_(XOpenDisplay(nullptr), &XCloseDisplay) {}

    void click(const ScreenRect& frame) {
        XTestFakeMotionEvent(display_.get(), -1, static_cast<int>(frame.midX()), static_cast<int>(frame.midY()),
                             CurrentTime);
        XTestFakeButtonEvent(display_.get(), 1, True, CurrentTime);
        XTestFakeButtonEvent(display_.get(), 1, False, CurrentTime);
        XSync(display_.get(), False);
    }

    void press(KeySym key) {
        const auto code = XKeysymToKeycode(display_.get(), key);
        XTestFakeKeyEvent(display_.get(), code, True, CurrentTime);
        XTestFakeKeyEvent(display_.get(), code, False, CurrentTime);
        XSync(display_.get(), False);
    }

private:
    std::unique_ptr<Display, int (*)(Display*)> display_;
};

bool isWithinOnePixel(const ScreenRect& read, const ScreenRect& shown) {
    return std::abs(read.x - shown.x) <= 1 && std::abs(read.y - shown.y) <= 1 &&
           std::abs(read.width - shown.width) <= 1 && std::abs(read.height - shown.height) <= 1;
}

} // namespace

class ShortcutSettingsLiveTests : public LiveAccessibilityDesktopTest {};

// The live inspection reads a Qt window named as GNOME Settings through libatspi and
// points at each control to act on, within a pixel of where the control is on screen.
TEST_F(ShortcutSettingsLiveTests, GuidesThroughGnomeSettingsShortcutsOnTheAccessibilityBus) {
    KeyboardSettingsFixture settings;
    ASSERT_TRUE(settings.started());

    // The rival holds Ctrl+Space until its row is disabled; no written shortcut names it.
    std::atomic<bool> held{true};
    QtMainExecutor main;
    ThreadWorkerPool pool(1);
    ShortcutHolderLookup inspector(
        ShortcutHolderSources{.ownsCtrlSpace = [] { return false; },
                              .grabbedElsewhere = [&held]() -> std::optional<bool> { return held.load(); },
                              .writtenHolder = [] { return std::nullopt; }},
        pool, main);
    AccessibilityWorker accessibility(std::make_shared<AtspiAccessibilityTree>());
    ShortcutSettingsLiveReading inspection({.vocabulary = ShortcutSettingsVocabulary::gnome(),
                                            .accessibility = accessibility,
                                            .inspector = inspector,
                                            .main = main,
                                            .isAccessibilityEnabled = [] { return true; }});
    const auto look = [&inspection] {
        std::optional<ShortcutSettingsLook> answer;
        QEventLoop loop;
        inspection.inspect(CancellationToken(), [&answer, &loop](ShortcutSettingsLook read) {
            answer = std::move(read);
            loop.quit();
        });
        loop.exec();
        return *answer;
    };
    // Polls until the guidance is `guidance` and points at the control the fixture last
    // showed under `name`; that control's frame, or nothing when it never did.
    const auto pointedAt = [&](const Guidance& guidance, const std::string& name) -> std::optional<ScreenRect> {
        const auto read = pollUntil(look, [&](const ShortcutSettingsLook& answer) {
            const auto shown = settings.frame(name);
            return answer.guidance == guidance && answer.anchor && shown &&
                   isWithinOnePixel(answer.anchor->target, *shown);
        });
        const auto shown = settings.frame(name);
        EXPECT_TRUE(read.guidance == guidance) << "another guidance than expected at " << name;
        EXPECT_TRUE(shown.has_value()) << "the fixture printed no frame for " << name;
        EXPECT_TRUE(read.anchor.has_value()) << "no target at " << name;
        if (!shown || !read.anchor || !(read.guidance == guidance)) {
            return std::nullopt;
        }
        EXPECT_TRUE(isWithinOnePixel(read.anchor->target, *shown))
            << name << ": read " << ::testing::PrintToString(read.anchor->target) << ", shown at "
            << ::testing::PrintToString(*shown);
        EXPECT_TRUE(read.anchor->window.contains(read.anchor->target.centre())) << name;
        return shown;
    };

    Person person;
    const auto keyboardRow = pointedAt(Guidance::KeyboardSettings{}, "View and Customize Shortcuts");
    ASSERT_TRUE(keyboardRow.has_value());
    person.click(*keyboardRow);
    const auto section = pointedAt(Guidance::Spotlight{}, "Custom Shortcuts");
    ASSERT_TRUE(section.has_value());
    person.click(*section);
    ASSERT_TRUE(
        pointedAt(Guidance::ReleaseShortcut{ShortcutReservation::system}, "Rival launcher   Ctrl+Space").has_value());
    person.press(XK_BackSpace);
    held = false;
    EXPECT_TRUE(pointedAt(Guidance::ApplyChanges{}, "Close").has_value());
}

int main(int argc, char** argv) {
    // Core only: a GUI application would join the accessibility bus itself and
    // have to answer the very calls the accessibility worker blocks on.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
