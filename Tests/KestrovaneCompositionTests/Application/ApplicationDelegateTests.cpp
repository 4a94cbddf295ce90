/*
 * Follows the delegate from launch to exit with a fake tray and the fake application behind the
 * coordinator. Tray, services and exit write to the same event list, so the tests can check the
 * order between them. Termination is a two-step exchange: the services answer now, cancel or
 * later, and for later the test holds the reply and decides when to give it. The last two tests
 * add the Qt shell, with real signals and a real event loop.
 */
#include "KestrovaneComposition/Application/ApplicationDelegate.hpp"

#include "ApplicationFakes.hpp"
#include "KestrovaneComposition/Application/QtApplicationShell.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "Support/Qt/QtTestApplication.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;
using Events = std::vector<std::string>;

namespace {

// A tray entry that reports its status line and its removal into the event list.
class FakeStatusItem final : public KestrovaneStatusItem {
public:
    // Refers to the fixture's fields instead of owning them, because the item itself is handed to
    // the delegate and the test needs to read the status line and open the menu from outside.
    FakeStatusItem(Events& events, std::string& statusLine, std::function<void()>& menuWillOpen)
        : events_(events), statusLine_(statusLine), menuWillOpen_(menuWillOpen) {}
    void configureButton(const std::optional<TemplateImage>&, const std::string&) override {}
    void setMenu(const std::string&, std::vector<KestrovaneStatusMenuEntry> entries,
                 std::function<void()> menuWillOpen) override {
        events_.push_back("tray.install");
        const auto statusLine = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
            return entry.kind == KestrovaneStatusMenuEntry::Kind::statusLine;
        });
        // A menu without a status line entry leaves this empty, so a missing entry fails the title
        // check instead of reading past the end.
        statusLine_ = statusLine == entries.end() ? "" : statusLine->title;
        // Kept so that a test can call it the way the tray does just before its menu opens.
        menuWillOpen_ = std::move(menuWillOpen);
    }
    void setStatusLineTitle(const std::string& title) override { statusLine_ = title; }
    void setKeyEquivalent(const std::string&, const std::optional<std::string>&) override {}
    void detachMenu() override {}
    std::shared_ptr<const KestrovaneHUDAnchorView> button() const override { return nullptr; }

private:
    Events& events_;
    std::string& statusLine_;
    std::function<void()>& menuWillOpen_;
};

class ApplicationDelegateTests : public ::testing::Test {
protected:
    // Builds a delegate whose closures point to this fixture, so it must not outlive the test. The
    // exit function is a parameter because one test needs the real one to end Qt's main loop,
    // while the others only record the status.
    std::shared_ptr<ApplicationDelegate> makeDelegate(std::function<void(int)> exitApplication) {
        return std::make_shared<ApplicationDelegate>(ApplicationDelegateEnvironment{
            .makeCoordinator =
                [this] {
                    ++coordinatorsMade;
                    return app.makeCoordinator();
                },
            .statusBar = {.makeStatusItem =
                              [this] { return std::make_unique<FakeStatusItem>(app.events, statusLine, menuWillOpen); },
                          .removeStatusItem =
                              [this](std::unique_ptr<KestrovaneStatusItem>) { app.events.push_back("tray.remove"); }},
            .canCreateStatusItem = [this] { return isTrayAvailable; },
            .exitApplication = std::move(exitApplication),
        });
    }

    // Termination requests wait for the test to reply.
    void holdTerminationReplies() {
        app.shouldTerminate = [this](OnceCallable<void(bool)> reply) {
            app.events.push_back("shouldTerminate");
            // Stored in order of request, so replies.at(0) answers the first one. Returning later
            // makes the delegate wait until the test calls it.
            replies.push_back(std::move(reply));
            return ApplicationTerminateReply::later;
        };
    }

    // Counts over the whole list without clearing it, so repeated calls in a test see running
    // totals.
    long count(const std::string& event) const { return std::count(app.events.begin(), app.events.end(), event); }

    FakeApplication app;
    bool isTrayAvailable = true;
    int coordinatorsMade = 0;
    std::string statusLine;
    std::function<void()> menuWillOpen;
    std::vector<OnceCallable<void(bool)>> replies;
    // Declared last because its closures use the fields above, which must be built before it and
    // destroyed after it.
    std::shared_ptr<ApplicationDelegate> delegate =
        makeDelegate([this](int status) { app.events.push_back("exit " + std::to_string(status)); });
};

} // namespace

// The command line run starts no services, yet services.stop is still expected before the exit, so
// stopping does not depend on a recorded start.
TEST_F(ApplicationDelegateTests, ACommandLineLaunchMakesNoTrayEntryYetQuittingStillStopsTheServices) {
    app.commandLineTakesOver = true;
    app.shouldTerminate = [](auto) { return ApplicationTerminateReply::now; };

    delegate->didFinishLaunching({"kestrovane", "--import-extension", "x"});
    delegate->handleTerminationRequest();

    EXPECT_EQ(coordinatorsMade, 1);
    EXPECT_FALSE(delegate->hasStatusItem());
    EXPECT_EQ(app.takeEvents(), (Events{"services.stop", "exit 0"}));
    EXPECT_FALSE(delegate->coordinator().hasStartedApplicationServices());
}

TEST_F(ApplicationDelegateTests, ANormalLaunchInstallsTheTrayEntryShowingTheLauncherHotKeyStatus) {
    delegate->didFinishLaunching({"kestrovane"});

    EXPECT_EQ(app.takeEvents(), (Events{"accessoryPolicy", "services.start", "tray.install"}));
    EXPECT_EQ(statusLine, "Registering Ctrl+Space...");
    app.shortcutStatus->setLauncher("Ctrl+Space is active");
    // Stands for the user opening the menu. The title is read only after this call, which is the
    // point at which it must be current.
    menuWillOpen();
    EXPECT_EQ(statusLine, "Ctrl+Space is active");
}

// The delegate keeps looking for a tray that is not there at launch. The executor's clock is moved
// by hand, so the test does not really wait; it needs one look to fall within the two seconds
// after the tray appears, and the further ten seconds must not install a second entry.
TEST_F(ApplicationDelegateTests, ATrayThatStartsAfterTheLaunchStillGetsTheEntry) {
    using namespace std::chrono_literals;
    isTrayAvailable = false;
    delegate->didFinishLaunching({"kestrovane"});
    app.main.advance(2s);
    EXPECT_EQ(count("tray.install"), 0);

    isTrayAvailable = true;
    app.main.advance(2s);
    EXPECT_EQ(count("tray.install"), 1);
    app.main.advance(10s);
    EXPECT_EQ(count("tray.install"), 1); // looking stops once it is there
}

TEST_F(ApplicationDelegateTests, QuittingWaitsForTheServicesThenRemovesTheTrayStopsTheServicesAndExitsOnce) {
    holdTerminationReplies();
    delegate->didFinishLaunching({"kestrovane"});
    app.events.clear();

    delegate->handleTerminationRequest();
    delegate->handleTerminationRequest();
    EXPECT_EQ(app.takeEvents(), (Events{"shouldTerminate", "shouldTerminate"}));

    // The first yes ends the application. The second reply and the third request arrive after that
    // and must add nothing, so tray removal, service stop and exit each appear once, in that
    // order.
    replies.at(0)(true);
    replies.at(1)(true);
    delegate->handleTerminationRequest();
    EXPECT_EQ(app.takeEvents(), (Events{"tray.remove", "services.stop", "exit 0"}));
    EXPECT_FALSE(delegate->hasStatusItem());
    EXPECT_FALSE(delegate->coordinator().hasStartedApplicationServices());
}

// Covers both ways to refuse: a later reply of false, and an immediate cancel. The second handler
// records nothing, hence the single shouldTerminate, and the absence of services.stop and exit
// shows that the application goes on.
TEST_F(ApplicationDelegateTests, AWithdrawnOrCancelledTerminationLeavesTheApplicationRunning) {
    holdTerminationReplies();
    delegate->handleTerminationRequest();
    replies.at(0)(false);
    app.shouldTerminate = [](auto) { return ApplicationTerminateReply::cancel; };
    delegate->handleTerminationRequest();

    EXPECT_EQ(app.takeEvents(), Events{"shouldTerminate"});
}

// Nothing was launched here, so the launcher link is what starts the services. The termination
// request goes to the system client and does not enter the delegate's own termination handling,
// which would have recorded shouldTerminate.
TEST_F(ApplicationDelegateTests, MenuCommandsAndURLsReachTheCoordinator) {
    delegate->requestTermination();
    delegate->openURLs({"kestrovane://launcher", "kestrovane://nowhere"});
    delegate->showSettings();

    EXPECT_EQ(app.takeEvents(), (Events{"requestTermination", "services.start", "showLauncher",
                                        "tellLinkNotFound Link not found: kestrovane://nowhere", "hideLauncher"}));
    EXPECT_EQ(coordinatorsMade, 1);
}

TEST_F(ApplicationDelegateTests, SignalsAndQuitEventsTakeTheDelegatesOneTerminationPath) {
    qtGuiTestApplication();
    holdTerminationReplies();
    struct sigaction before = {};
    ::sigaction(SIGTERM, nullptr, &before);
    // An optional, so that the shell can be destroyed in mid-test. It has to exist before the
    // signals are sent: the default action of SIGTERM and SIGINT would end the test process.
    std::optional<QtApplicationShell> shell(std::in_place, delegate);
    delegate->didFinishLaunching({"kestrovane"});
    // Qt's default is true, which would quit the application whenever its last window closes,
    // although it should live on in the tray.
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());

    ::kill(::getpid(), SIGTERM);
    // The request reaches the delegate through the event loop, so events are processed until its
    // reply has been stored.
    ASSERT_TRUE(processEventsUntil([&] { return replies.size() == 1; }));
    ::kill(::getpid(), SIGINT);
    ASSERT_TRUE(processEventsUntil([&] { return replies.size() == 2; }));
    QtApplicationShell::requestTermination();
    ASSERT_TRUE(processEventsUntil([&] { return replies.size() == 3; }));
    EXPECT_EQ(count("services.stop"), 0);

    // One yes is enough, even though three requests are open.
    replies.at(0)(true);
    EXPECT_EQ(count("services.stop"), 1);
    EXPECT_EQ(count("exit 0"), 1);

    shell.reset();
    struct sigaction after = {};
    ::sigaction(SIGTERM, nullptr, &after);
    // Destroying the shell must put back the handler that was installed before it.
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(ApplicationDelegateTests, QtsOwnQuitAsksTheServicesAndEndsTheMainLoopWithStatusZero) {
    qtGuiTestApplication();
    const auto realDelegate = makeDelegate(&QtApplicationShell::exitApplication);
    app.shouldTerminate = [this](OnceCallable<void(bool)> reply) {
        app.events.push_back("shouldTerminate");
        // Answers from a later turn of the event loop, after the handler has returned later. The
        // timer's closure owns the reply until then.
        QTimer::singleShot(0, [reply = std::move(reply)]() mutable { reply(true); });
        return ApplicationTerminateReply::later;
    };
    QtApplicationShell shell(realDelegate);
    realDelegate->didFinishLaunching({"kestrovane"});
    // Keeps a broken quit from hanging the test: after ten seconds the loop ends with 99, which
    // fails the comparison with 0.
    QTimer::singleShot(10'000, [] { QCoreApplication::exit(99); });

    // Posted instead of called directly, because quit does nothing while no event loop is running.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(count("services.stop"), 1);
}
