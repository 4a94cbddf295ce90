/*
 * Checks how the user learns that a global shortcut is held by another program. A report is logged
 * as a warning, the holder is looked up, and the user is told through the notification service or,
 * if that does not answer, through a heads-up. The fixture records all three outlets and lets a
 * test switch the service, the launcher's visibility and the guided setup on or off. Reports do
 * their work on the pool and the main executor, so a test settles both before it looks at the
 * result.
 */
#include "KestrovaneComposition/Shortcuts/UnavailableHotKeyNotice.hpp"

#include "Support/LogCapture.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Settle.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using Purpose = UnavailableHotKey::Purpose;
using Message = UnavailableHotKeyNotice::Message;

namespace {

// A holder with a configuration file; the expected messages point the user to that path.
const HotKeyHolder openbox{.program = "Openbox", .configuration = "~/.config/openbox/rc.xml"};

// A notice over a pool and a main thread the test runs by hand, a holder table and a
// notification service that answers as told; what the log and the user get is kept.
class UnavailableHotKeyNoticeTests : public ::testing::Test {
protected:
    // Keeps the warnings of the "shortcuts" category alone, in the order they were logged, so
    // other log lines cannot upset the comparisons.
    std::vector<std::string> warnings() const {
        std::vector<std::string> messages;
        for (const auto& line : log.lines("shortcuts")) {
            if (line.level == LogLevel::warning) {
                messages.push_back(line.message);
            }
        }
        return messages;
    }

    // The order of the members matters. `main` is built from `clock`, and `notice` from `main` and
    // `pool`, while its callbacks reach the other members through `this`. Being last, `notice` is
    // built after everything it uses and destroyed before it.
    test::LogCapture log;
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
    std::vector<std::string> notifications;
    std::vector<KestrovaneHUDPresentation> headsUps;
    bool notificationServiceAnswers = true;
    bool launcherVisible = false;
    bool settingUp = false;
    UnavailableHotKeyNotice notice{
        main,
        pool,
        {.holder = [](const UnavailableHotKey& hotKey) -> std::optional<HotKeyHolder> {
             // Only the launcher's key has a known holder. For other keys the empty answer leads
             // to the wording "another program".
             return hotKey.purpose == Purpose::launcher ? std::optional(openbox) : std::nullopt;
         },
         .notify =
             [this](const std::string& summary, const std::string& body) {
                 // The text is kept even when the service is set not to answer, so `notifications`
                 // lists attempts rather than deliveries. The value returned decides whether the
                 // heads-up has to step in.
                 notifications.push_back(summary + " — " + body);
                 return notificationServiceAnswers;
             },
         .headsUp = {.show = [this](const KestrovaneHUDPresentation& shown) { headsUps.push_back(shown); },
                     .launcherIsVisible = [this] { return launcherVisible; }},
         .isSettingUpLauncherKey = [this] { return settingUp; }}};
};

} // namespace

TEST(UnavailableHotKeyNoticeMessages, SayWhoHoldsTheKeyAndWhatToDo) {
    struct Case {
        UnavailableHotKey hotKey;
        std::optional<HotKeyHolder> holder;
        Message message;
    };
    // The holder picks the first half of the advice: remove the binding from a named file, turn
    // the shortcut off when no file is known, or quit the program when the holder is unknown. The
    // purpose picks the second half: Shortcut setup for the launcher, another shortcut in the
    // matching settings page for the rest.
    const std::vector<Case> cases = {
        {{Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut},
         openbox,
         {"Ctrl+Space is taken by Openbox", "Remove its key binding from ~/.config/openbox/rc.xml, or run Shortcut "
                                            "setup in Kestrovane’s Settings → General."}},
        {{Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut},
         HotKeyHolder{.program = "your desktop’s search", .configuration = {}},
         {"Ctrl+Space is taken by your desktop’s search",
          "Turn that shortcut off, or run Shortcut setup in Kestrovane’s Settings → General."}},
        {{Purpose::clipboardHistory, KeyboardShortcutDescriptor::clipboardHistoryShortcut},
         std::nullopt,
         {"Shift+Super+V is taken by another program",
          "Quit the program that holds it, or choose another shortcut in Kestrovane’s Settings → Clipboard."}},
        // A function key, as Openbox binds Alt+F4 to close a window.
        {{Purpose::confetti, KeyboardShortcutDescriptor{0x76, KeyboardShortcutDescriptor::optionModifier}},
         openbox,
         {"Alt+F4 is taken by Openbox", "Remove its key binding from ~/.config/openbox/rc.xml, or choose another "
                                        "shortcut in Kestrovane’s Settings → Confetti."}},
        {{Purpose::callMute, KeyboardShortcutDescriptor::callMuteShortcut},
         std::nullopt,
         {"Ctrl+Alt+Super+M is taken by another program",
          "Quit the program that holds it, or choose another shortcut in Kestrovane’s Settings → Audio."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnavailableHotKeyNotice::message(c.hotKey, c.holder), c.message);
    }
}

TEST_F(UnavailableHotKeyNoticeTests, EveryReportIsAWarningAndTheUserIsToldOncePerStartForEachKey) {
    // The launcher's key is reported twice and the confetti key once. That makes three warnings
    // but two notifications, as a key already told is not told again.
    notice.report({Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut});
    notice.report({Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut});
    notice.report({Purpose::confetti, KeyboardShortcutDescriptor::confettiShortcut});
    test::settle(main, pool);

    EXPECT_EQ(warnings(),
              (std::vector<std::string>{
                  "Ctrl+Space could not be taken for the launcher: Openbox holds it (~/.config/openbox/rc.xml)",
                  "Ctrl+Space could not be taken for the launcher: Openbox holds it (~/.config/openbox/rc.xml)",
                  "Shift+Super+C could not be taken for the confetti: another program holds it",
              }));
    EXPECT_EQ(notifications,
              (std::vector<std::string>{
                  "Ctrl+Space is taken by Openbox — Remove its key binding from ~/.config/openbox/rc.xml, or run "
                  "Shortcut setup in Kestrovane’s Settings → General.",
                  "Shift+Super+C is taken by another program — Quit the program that holds it, or choose another "
                  "shortcut in Kestrovane’s Settings → Confetti.",
              }));
    // The service answered, so nothing is left for the heads-up to tell.
    EXPECT_TRUE(headsUps.empty());
}

// Openbox has no notification service: the heads-up tells it, once the launcher panel is not up.
TEST_F(UnavailableHotKeyNoticeTests, WithoutANotificationServiceTheHeadsUpTellsIt) {
    notificationServiceAnswers = false;
    launcherVisible = true;
    notice.report({Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut});
    // The lookup and the failed notification are over at this point; the heads-up alone is held
    // back by the visible launcher.
    test::settle(main, pool);
    EXPECT_TRUE(headsUps.empty());

    launcherVisible = false;
    // Hiding the launcher triggers nothing by itself. The waiting heads-up looks again after an
    // interval, so the fake clock has to move by that much.
    main.advance(DeferredHeadsUp::launcherRecheckInterval);
    ASSERT_EQ(headsUps.size(), 1U);
    EXPECT_EQ(headsUps[0].title, "Ctrl+Space is taken by Openbox");
    EXPECT_EQ(headsUps[0].subtitle,
              "Remove its key binding from ~/.config/openbox/rc.xml, or run Shortcut setup in Kestrovane’s Settings → "
              "General.");
    EXPECT_EQ(headsUps[0].kind, KestrovaneHUDPresentation::Kind::warning);
}

// The guided setup names the holder of Ctrl+Space itself: the launcher's key is only
// logged while it shows, and told once the setup is gone and the key fails again.
TEST_F(UnavailableHotKeyNoticeTests, WhileTheGuidedSetupShowsTheLauncherKeyIsOnlyLogged) {
    notificationServiceAnswers = false;
    // The first report comes while the setup is already showing.
    settingUp = true;
    notice.report({Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut});
    test::settle(main, pool);
    // It opened while the holder was looked up.
    settingUp = false;
    notice.report({Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut});
    // Set between the report and the settling, so the setup opens after the report was accepted
    // but before its lookup ran. Checking only when the report arrives would let this one through.
    settingUp = true;
    test::settle(main, pool);
    // Both reports are still logged; the setup silences the telling, not the warning.
    EXPECT_EQ(warnings().size(), 2U);
    EXPECT_TRUE(headsUps.empty());

    settingUp = false;
    // The two silenced reports must not have marked the key as told, or this third one would stay
    // quiet as well.
    notice.report({Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut});
    test::settle(main, pool);
    EXPECT_EQ(headsUps.size(), 1U);
}

// A key told as taken by another program that comes free and is ours is told once,
// the same way; a key never told is only logged.
TEST_F(UnavailableHotKeyNoticeTests, AToldKeyTakenAfterAllIsToldOnce) {
    notificationServiceAnswers = false;
    // The key has to be told as taken first; without that, the reports below that it is ours would
    // only be logged.
    notice.report({Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut});
    test::settle(main, pool);
    ASSERT_EQ(headsUps.size(), 1U);

    // Of these three reports one is told. The second repeats the first, and the confetti key was
    // never told as taken, so the heads-ups go from 1 to 2.
    notice.reportTaken({Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut});
    notice.reportTaken({Purpose::launcher, KeyboardShortcutDescriptor::launcherShortcut});
    notice.reportTaken({Purpose::confetti, KeyboardShortcutDescriptor::confettiShortcut});
    test::settle(main, pool);
    ASSERT_EQ(headsUps.size(), 2U);
    EXPECT_EQ(headsUps[1].title, "Ctrl+Space now opens the launcher");
    EXPECT_EQ(headsUps[1].subtitle, "The program that held it let it go.");
    // Good news is neutral, where the notice of a taken key is a warning.
    EXPECT_EQ(headsUps[1].kind, KestrovaneHUDPresentation::Kind::neutral);
    // Both messages were offered to the notification service first, and each became a heads-up
    // because the service did not answer.
    EXPECT_EQ(notifications,
              (std::vector<std::string>{
                  "Ctrl+Space is taken by Openbox — Remove its key binding from ~/.config/openbox/rc.xml, or run "
                  "Shortcut setup in Kestrovane’s Settings → General.",
                  "Ctrl+Space now opens the launcher — The program that held it let it go.",
              }));
}
