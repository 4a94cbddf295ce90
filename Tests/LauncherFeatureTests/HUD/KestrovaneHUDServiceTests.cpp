#include "LauncherFeature/HUD/KestrovaneHUDService.hpp"

#include "LauncherFeature/HUD/AccessibilityAnnouncer.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDAnchorSource.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPanel.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;
using HUDKind = KestrovaneHUDPresentation::Kind;
using Visibility = KestrovaneHUDService::Visibility;

namespace {

// Held by the fixture and not by the panel, because the service owns the panel and the tests need
// its last state and its events in order.
struct HUDRecorder {
    std::vector<std::string> events;
    ScreenRect frame;
    bool isVisible = false;
    std::string title;
    std::string subtitle;
};

class RecordingPanel final : public KestrovaneHUDPanel {
public:
    explicit RecordingPanel(HUDRecorder& recorder) : recorder_(recorder) {}
    void setFrame(const ScreenRect& frame) override { recorder_.frame = frame; }
    void setContent(const KestrovaneHUDPresentation& presentation, double) override {
        recorder_.title = presentation.title;
        recorder_.subtitle = presentation.subtitle;
    }
    bool isVisible() const override { return recorder_.isVisible; }
    void orderFront() override {
        recorder_.isVisible = true;
        recorder_.events.push_back("front");
    }
    void orderOut() override {
        recorder_.isVisible = false;
        recorder_.events.push_back("out");
    }
    // The flags become words in the event text, so "show from hidden" is a fresh start and "show
    // faded" continues from the current look with reduced motion.
    void animateVisibility(bool showing, bool startFromHidden, bool reduceMotion) override {
        recorder_.events.push_back(std::string(showing ? "show" : "hide") + (startFromHidden ? " from hidden" : "") +
                                   (reduceMotion ? " faded" : ""));
    }
    // Nothing really animates here; the phases end when the executor's clock reaches their time.
    void finishVisibilityAnimation() override {}

private:
    HUDRecorder& recorder_;
};

struct RecordingAnnouncer final : AccessibilityAnnouncer {
    void announce(const std::string& text, AnnouncementPriority priority) override {
        announcements.emplace_back(text, priority);
    }
    std::vector<std::pair<std::string, AnnouncementPriority>> announcements;
};

// The middle of this icon is at x 1700 + 12 = 1712, far enough from the right edge that the
// capsule is not pushed back.
struct ServiceAnchorView final : KestrovaneHUDAnchorView {
    ScreenRect geometry() const override { return {1700, 4, 24, 24}; }
};

const KestrovaneHUDScreen mainScreen{ScreenRect{0, 0, 1920, 1080}, ScreenRect{0, 32, 1920, 1048}};

KestrovaneHUDPresentation serviceMessage(std::string title, std::optional<double> duration = 1.8,
                                         HUDKind kind = HUDKind::neutral) {
    return {std::move(title), "Microphone on", "The call confirmed the change", std::nullopt, "mic.fill", kind,
            duration,         std::nullopt};
}

class KestrovaneHUDServiceTests : public ::testing::Test {
public:
    KestrovaneHUDServiceTests() {
        anchorSource = std::make_shared<KestrovaneHUDAnchorSource>(KestrovaneHUDScreens{
            [this](ScreenPoint) { return screen; },
            [this] { return screen; },
        });
        service = std::make_unique<KestrovaneHUDService>(
            executor, anchorSource,
            KestrovaneHUDEnvironment{
                [this] {
                    // Counting the calls shows that the panel is made when first needed and then
                    // reused.
                    ++panelsMade;
                    return std::make_unique<RecordingPanel>(panel);
                },
                [](const std::string&, const std::string&) { return std::pair(100.0, 90.0); },
                [this] { return reduceMotion; },
                [this](const std::string& name) { sounds.push_back(name); },
                announcer,
                [this](std::function<void()> handler) {
                    screenChanged = std::move(handler);
                    // Dropping the connection clears the stored handler, which lets a test see
                    // that the service has stopped listening.
                    return SignalConnection([this] { screenChanged = nullptr; });
                },
            });
    }

    FakeClock clock;
    ManualExecutor executor{clock};
    std::optional<KestrovaneHUDScreen> screen = mainScreen;
    std::shared_ptr<KestrovaneHUDAnchorSource> anchorSource;
    HUDRecorder panel;
    int panelsMade = 0;
    bool reduceMotion = false;
    std::vector<std::string> sounds;
    std::shared_ptr<RecordingAnnouncer> announcer = std::make_shared<RecordingAnnouncer>();
    std::function<void()> screenChanged;
    // Declared last so that it is destroyed first: ending its connection writes to screenChanged,
    // and its panel refers to the recorder, so both must still exist.
    std::unique_ptr<KestrovaneHUDService> service;
};

} // namespace

TEST_F(KestrovaneHUDServiceTests, AnimatesInStaysForItsDurationAndAnimatesOut) {
    service->show(serviceMessage("Slack"));
    EXPECT_EQ(panel.events, (std::vector<std::string>{"show from hidden", "front"}));
    EXPECT_EQ(service->visibility(), Visibility::appearing);

    executor.advance(180ms);
    EXPECT_EQ(service->visibility(), Visibility::visible);
    // The duration counts from the call to show, not from the end of the 180 ms entrance, so 1620
    // ms remain here.
    executor.advance(1800ms - 180ms);
    EXPECT_EQ(service->visibility(), Visibility::disappearing);
    executor.advance(180ms);
    EXPECT_EQ(service->visibility(), Visibility::hidden);
    EXPECT_EQ(panel.events, (std::vector<std::string>{"show from hidden", "front", "hide", "out"}));
    EXPECT_EQ(panelsMade, 1);
}

TEST_F(KestrovaneHUDServiceTests, ASecondMessageReplacesTheFirstInPlaceWithItsOwnDismissal) {
    service->show(serviceMessage("first"));
    executor.advance(1000ms);
    service->show(serviceMessage("second"));
    EXPECT_EQ(panel.title, "second");
    // The second message adds just "front": the capsule is already visible, so its content changes
    // without a new entrance.
    EXPECT_EQ(panel.events, (std::vector<std::string>{"show from hidden", "front", "front"}));

    executor.advance(1000ms); // the first serviceMessage's dismissal would have fired here
    EXPECT_EQ(service->visibility(), Visibility::visible);
    // This reaches 1800 ms after the second message, which is 2800 ms after the first.
    executor.advance(800ms);
    EXPECT_EQ(service->visibility(), Visibility::disappearing);
}

TEST_F(KestrovaneHUDServiceTests, AMessageArrivingWhileDisappearingReversesFromTheCurrentLook) {
    service->show(serviceMessage("first", 0.5));
    // Stops 90 ms into the 180 ms exit, with the capsule half gone.
    executor.advance(500ms + 90ms);
    ASSERT_EQ(service->visibility(), Visibility::disappearing);
    // The setting is looked up for each animation, so changing it now already affects the
    // reversal.
    reduceMotion = true;
    service->show(serviceMessage("second", std::nullopt));
    EXPECT_EQ(panel.events.back(), "front");
    // Without "from hidden" the entrance goes on from the current look, where a restart would make
    // the capsule jump.
    EXPECT_EQ(panel.events[panel.events.size() - 2], "show faded");

    executor.advance(1h); // the reversed hide never completes, and without a duration it stays
    EXPECT_EQ(service->visibility(), Visibility::visible);
    EXPECT_TRUE(panel.isVisible);
}

TEST_F(KestrovaneHUDServiceTests, ResetsTakeTheCapsuleAwayAtOnce) {
    struct Case {
        const char* name;
        std::function<void(KestrovaneHUDServiceTests&)> reset;
    };
    const Case cases[] = {
        {"hide", [](auto& test) { test.service->hide(); }},
        {"screen change", [](auto& test) { test.screenChanged(); }},
        {"launcher shown", [](auto& test) { test.service->launcherDidBecomeVisible(); }},
    };
    for (const auto& c : cases) {
        // Lets the launcher count as hidden again, so a case placed after "launcher shown" could
        // still show its message.
        service->launcherDidHide();
        service->show(serviceMessage("progress", std::nullopt, HUDKind::progress));
        executor.advance(180ms);
        // Clears the entrance events so that what follows comes from the reset alone.
        panel.events.clear();

        c.reset(*this);
        EXPECT_EQ(service->visibility(), Visibility::hidden) << c.name;
        EXPECT_EQ(panel.events, (std::vector<std::string>{"out"})) << c.name;
        // No leftover timer may take the capsule out a second time or start an exit animation.
        executor.advance(10s);
        EXPECT_EQ(panel.events, (std::vector<std::string>{"out"})) << c.name;
    }
}

TEST_F(KestrovaneHUDServiceTests, NeverCoversTheLauncherAndShowsTheNewestHeldBackMessageAfterIt) {
    service->launcherDidBecomeVisible();
    service->show(serviceMessage("lost"));
    service->launcherWillHide();
    service->show(serviceMessage("held"));
    service->show(serviceMessage("newest"));
    // Dropped and held messages do not even create the panel.
    EXPECT_EQ(panelsMade, 0);

    service->launcherDidHide();
    EXPECT_EQ(panel.title, "newest");
    EXPECT_EQ(service->visibility(), Visibility::appearing);
}

TEST_F(KestrovaneHUDServiceTests, CentresUnderTheTrayIconElseOnTheMainScreen) {
    service->show(serviceMessage("centred"));
    // The parts add up to 168, below the minimum of 236, so the panel is 236 + 16 = 252 wide.
    const double width = 26 + 100 + 42;
    EXPECT_DOUBLE_EQ(panel.frame.centre().x, 960);
    EXPECT_EQ(panel.frame.size(), (ScreenSize{std::max(width, 236.0) + 16, 68}));

    auto view = std::make_shared<ServiceAnchorView>();
    anchorSource->setAnchorView(view);
    // Placement is worked out again for each message, so an already visible capsule moves from the
    // middle of the screen to the icon.
    service->show(serviceMessage("anchored"));
    EXPECT_DOUBLE_EQ(panel.frame.centre().x, 1712);
    EXPECT_DOUBLE_EQ(panel.frame.minY(), 40 - 8);
}

TEST_F(KestrovaneHUDServiceTests, WithoutAScreenNothingIsShown) {
    // With neither an anchor nor a main screen there is nowhere to put the capsule, and the
    // message is not announced either.
    screen.reset();
    service->show(serviceMessage("nowhere"));
    EXPECT_EQ(panel.events, std::vector<std::string>{});
    EXPECT_TRUE(announcer->announcements.empty());
    EXPECT_EQ(service->visibility(), Visibility::hidden);
}

TEST_F(KestrovaneHUDServiceTests, AnnouncesEveryMessageAndPlaysItsSound) {
    auto warning = serviceMessage("Slack", 4.0, HUDKind::warning);
    warning.subtitle = "No active call";
    warning.detail = "No Slack Huddle or Google Meet was found";
    service->show(warning);
    auto plain = serviceMessage("Slack");
    // With detail and subtitle the same, the text is spoken once. The warning's differ, so they
    // are joined with a full stop and a space, and it gets the higher priority.
    plain.detail = plain.subtitle;
    plain.feedbackSoundName = "Pop";
    service->show(plain);

    EXPECT_EQ(announcer->announcements,
              (std::vector<std::pair<std::string, AnnouncementPriority>>{
                  {"No active call. No Slack Huddle or Google Meet was found", AnnouncementPriority::high},
                  {"Microphone on", AnnouncementPriority::medium}}));
    // The warning names no sound, so the one entry belongs to the second message.
    EXPECT_EQ(sounds, std::vector<std::string>{"Pop"});
}

TEST_F(KestrovaneHUDServiceTests, StopsListeningForScreenChangesWhenDestroyed) {
    ASSERT_TRUE(screenChanged);
    service.reset();
    EXPECT_FALSE(screenChanged);
}

// A failure's cause is at the end of its sentence: a long path shortens in its
// middle rather than the sentence losing its end, and the announcement keeps it whole.
TEST_F(KestrovaneHUDServiceTests, ASubtitleTooLongForItsLinesShortensItsPathInTheMiddle) {
    std::vector<double> widths;
    // The subtitle measures 900, which drives the capsule to its largest width, and the last
    // function decides whether a text fits its lines.
    auto environment = KestrovaneHUDEnvironment{
        [this] { return std::make_unique<RecordingPanel>(panel); },
        [](const std::string&, const std::string&) { return std::pair(100.0, 900.0); },
        [] { return false; },
        [](const std::string&) {},
        announcer,
        [](std::function<void()>) { return SignalConnection(); },
        [&widths](const std::string& subtitle, double width) {
            widths.push_back(width);
            // size() counts bytes, and the ellipsis takes three. The expected text is exactly 60
            // bytes long, so no more of the path is cut than needed.
            return subtitle.size() <= 60;
        },
    };
    KestrovaneHUDService fitting(executor, anchorSource, std::move(environment));
    const std::string sentence = "Could not start Studio: /usr/bin/definitely-missing-widget-studio is not installed.";

    fitting.show({"Studio", sentence, sentence, std::nullopt, "exclamationmark.triangle.fill", HUDKind::warning, 4.5,
                  std::nullopt});

    EXPECT_EQ(panel.subtitle, "Could not start Studio: /usr/bi…t-studio is not installed.");
    ASSERT_FALSE(widths.empty());
    // The widest capsule, 405, less 26 and the 42 for the symbol leaves 337 for the text.
    EXPECT_DOUBLE_EQ(widths.front(), 405.0 - 26 - 42) << "the text's width beside the warning symbol";
    ASSERT_FALSE(announcer->announcements.empty());
    EXPECT_EQ(announcer->announcements.back().first, sentence);
}
