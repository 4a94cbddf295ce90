/*
 * Sends synthetic key events to a shortcut recorder and checks what it emits. The fixture turns
 * its three signals into a list and two counters, which add up over a test, so later expectations
 * include earlier presses. The desktop hooks are static and shared by all recorders, so they are
 * cleared after each test.
 */
#include "SettingsFeature/Views/ShortcutRecorderItem.hpp"

#include "Support/Qt/QtGuiTest.hpp"

#include <QKeyEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace kestrovane;
using kestrovane::test::QtGuiTest;

namespace {

constexpr std::uint32_t shiftMask = 1U << 0;
constexpr std::uint32_t lockMask = 1U << 1;
constexpr std::uint32_t controlMask = 1U << 2;

class ShortcutRecorderItemTests : public QtGuiTest {
protected:
    void TearDown() override { ShortcutRecorderItem::setDesktop({}); }

    // A press as the X11 platform reports it: the keysym, the key state and the key's code.
    bool press(std::uint32_t keysym, std::uint32_t state, std::uint32_t keycode = 0) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, keycode, keysym, state);
        // A new key event starts out accepted, so the flag is cleared first; only then does a true
        // result show that the recorder took the key.
        event.setAccepted(false);
        QCoreApplication::sendEvent(&recorder, &event);
        return event.isAccepted();
    }

    ShortcutRecorderItemTests() {
        QObject::connect(&recorder, &ShortcutRecorderItem::captured,
                         [this](int keyCode, int modifiers) { captured.emplace_back(keyCode, modifiers); });
        QObject::connect(&recorder, &ShortcutRecorderItem::cancelled, [this] { ++cancelled; });
        QObject::connect(&recorder, &ShortcutRecorderItem::rejected, [this] { ++rejected; });
    }

    ShortcutRecorderItem recorder;
    std::vector<std::pair<int, int>> captured;
    int cancelled = 0;
    int rejected = 0;
};

} // namespace

TEST_F(ShortcutRecorderItemTests, AnInactiveRecorderLetsKeysPass) {
    EXPECT_FALSE(press('k', controlMask));
    EXPECT_TRUE(captured.empty());
    EXPECT_EQ(cancelled + rejected, 0);
}

TEST_F(ShortcutRecorderItemTests, ActiveItCapturesCancelsRejectsAndIgnores) {
    recorder.setActive(true);
    EXPECT_TRUE(press('K', controlMask | shiftMask | lockMask));
    // Lock adds nothing to the modifiers: control and shift without it give the same 0x300 in the
    // layout test below.
    EXPECT_EQ(captured, (std::vector<std::pair<int, int>>{{40, 0x300}}));

    press(0xff1b, controlMask);
    EXPECT_EQ(cancelled, 1);

    // Lock alone does not count as a modifier for a shortcut, so the press is refused rather than
    // captured.
    press('a', lockMask);
    EXPECT_EQ(rejected, 1);

    // Neither count moves here, so this press is ignored and recording goes on.
    press(0xffe1, shiftMask);
    EXPECT_EQ(captured.size(), 1U);
    EXPECT_EQ(rejected, 1);
}

TEST_F(ShortcutRecorderItemTests, ItRecordsTheKeyAsTheLayoutHasItAndHoldsTheHotKeysWhileActive) {
    std::vector<bool> recording;
    ShortcutRecorderItem::setDesktop({
        .unshiftedKeysym = [](std::uint32_t keycode) -> std::optional<std::uint32_t> {
            return keycode == 10 ? std::optional<std::uint32_t>('1') : std::nullopt; // the 1 key
        },
        .setRecording = [&](bool isRecording) { recording.push_back(isRecording); },
    });
    recorder.setActive(true);
    // The event carries '!', but key code 10 resolves to '1', and that unshifted key is what gets
    // recorded.
    EXPECT_TRUE(press('!', controlMask | shiftMask, 10));
    EXPECT_EQ(captured, (std::vector<std::pair<int, int>>{{0x12, 0x300}}));
    // The hook writes to a local vector, so recording must end before the body does.
    recorder.setActive(false);

    // A second recorder going away while it records gives the hot keys back too.
    auto other = std::make_unique<ShortcutRecorderItem>();
    other->setActive(true);
    other.reset();
    EXPECT_EQ(recording, (std::vector<bool>{true, false, true, false}));
}
