#include "SettingsFeature/Views/ShortcutRecorderItem.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <QKeyEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace kestrovane;
using kestrovane::test::qtGuiTestApplication;

namespace {

constexpr std::uint32_t shiftMask = 1U << 0;
constexpr std::uint32_t lockMask = 1U << 1;
constexpr std::uint32_t controlMask = 1U << 2;

class ShortcutRecorderItemTests : public ::testing::Test {
protected:
    void SetUp() override {
        if (qtGuiTestApplication() == nullptr) {
            GTEST_SKIP() << "needs a GUI application";
        }
    }

    // A press as the X11 platform reports it: the keysym and the key state.
    bool press(std::uint32_t keysym, std::uint32_t state) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 0, keysym, state);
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
    EXPECT_EQ(captured, (std::vector<std::pair<int, int>>{{40, 0x300}}));

    press(0xff1b, controlMask);
    EXPECT_EQ(cancelled, 1);

    press('a', lockMask);
    EXPECT_EQ(rejected, 1);

    press(0xffe1, shiftMask);
    EXPECT_EQ(captured.size(), 1U);
    EXPECT_EQ(rejected, 1);
}
