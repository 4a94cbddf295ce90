/*
 * Drives the live media access client against a private session bus, with desktop entries that a
 * test writes itself. The fixture points the XDG data folders and the session bus address at its
 * own folder and bus before the client is built. A test installs entries, makes a client and calls
 * list or request, which run the event loop until the client's callback has answered.
 */
#include "Platform/Setup/Onboarding/OnboardingMediaAccessLive.hpp"

#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Defaults/InMemoryUserDefaultsStore.hpp"
#include "Platform/Media/MediaPlatformFactory.hpp"
#include "Platform/QtMainExecutor.hpp"
#include "Platform/Workspace/LinuxDesktopWorkspace.hpp"
#include "PlatformTests/PrivateBusTest.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <QDBusConnectionInterface>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace kestrovane;
using namespace kestrovane::test;
using PermissionStatus = OnboardingPermissionStatus;
namespace fs = std::filesystem;

namespace {

constexpr const char* music = "com.apple.Music";
constexpr const char* spotify = "com.spotify.client";

// Music and Spotify as desktop entries whose programs join the test's own session bus:
// Spotify's takes its MPRIS name after a moment, the Music player's never does.
class OnboardingMediaAccessLiveTests : public PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        // Called for its effect: QDBusConnection(connectionName), used further down, looks up a
        // connection that is already open under this name.
        static_cast<void>(connection(connectionName));
        fs::create_directories(applications);
        // Chooses the desktop entry that counts as the Music player; installBoth writes one with
        // the same id.
        defaults.setString(MediaPlatformFactory::musicPlayerKey, "org.example.Player.desktop");
    }

    // The player started for a request runs detached: it is stopped while the bus still names it.
    void TearDown() override {
        const auto player =
            QDBusConnection(connectionName).interface()->servicePid(QStringLiteral("org.mpris.MediaPlayer2.spotify"));
        // The reply is an error when no process owns the name, as in the tests that do not start
        // Spotify, and then there is nothing to stop.
        if (player.isValid()) {
            ::kill(static_cast<pid_t>(player.value()), SIGTERM);
        }
        PrivateBusTest::TearDown();
    }

    void install(const std::string& id, const std::string& exec) {
        std::ofstream(applications / (id + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=" << id << "\nExec=" << exec << "\n";
    }
    // Spotify's entry sleeps 0.4 seconds first, so its bus name is still missing when the request
    // begins to wait; exec then puts the player in the shell's place. The other entry runs `true`,
    // which exits without taking a name.
    void installBoth() {
        install("spotify", std::string("sh -c \"sleep 0.4; exec ") + KESTROVANE_FAKE_MPRIS_PLAYER +
                               " spotify Title Artist none /dev/null\"");
        install("org.example.Player", "true");
    }

    // The wait limit of 2500 ms leaves ample room for the 0.4 second sleep of Spotify's entry, and
    // it bounds how long a request for the silent Music player takes.
    OnboardingMediaAccessClient client() {
        return OnboardingMediaAccessLive::make({
            .main = main,
            .pool = pool,
            .workspace = workspace,
            .defaults = defaults,
            .automation = AutomationPermissionClient::make(main, std::make_shared<ThreadWorkerPool>(1),
                                                           [this] { return busNames(); }),
            .busConnectionName = connectionName.toStdString(),
            .playerWaitLimit = std::chrono::milliseconds(2500),
        });
    }

    std::optional<std::vector<std::string>> busNames() {
        std::vector<std::string> names;
        for (const auto& name : QDBusConnection(connectionName).interface()->registeredServiceNames().value()) {
            names.push_back(name.toStdString());
        }
        return names;
    }

    // On a timeout the expectation fails, but the test goes on with an empty list.
    std::vector<OnboardingMediaApplication> list(const OnboardingMediaAccessClient& subject) {
        std::optional<std::vector<OnboardingMediaApplication>> found;
        subject.applications(CancellationToken(), [&](std::vector<OnboardingMediaApplication> list) { found = list; });
        EXPECT_TRUE(processEventsUntil([&] { return found.has_value(); }));
        return found.value_or(std::vector<OnboardingMediaApplication>{});
    }

    // A timeout yields notDetermined, which none of the tests expects from a request, so it cannot
    // pass for an answer.
    PermissionStatus request(const OnboardingMediaAccessClient& subject, const std::string& id) {
        std::optional<PermissionStatus> answer;
        subject.requestAccess(id, CancellationToken(), [&](PermissionStatus status) { answer = status; });
        EXPECT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
        return answer.value_or(PermissionStatus::notDetermined);
    }

    // The order of these members matters: the paths derive from root, and the environment is
    // changed before the executor, pool and workspace below are built.
    TemporaryDirectory root;
    fs::path applications = root.path() / "share" / "applications";
    ScopedEnvironment dataDirs{"XDG_DATA_DIRS", (root.path() / "share").string()};
    ScopedEnvironment dataHome{"XDG_DATA_HOME", (root.path() / "home-share").string()};
    ScopedEnvironment sessionBus{"DBUS_SESSION_BUS_ADDRESS", bus.address().toStdString()};
    QString connectionName = QStringLiteral("onboarding-players");
    QtMainExecutor main;
    ThreadWorkerPool pool{2};
    LinuxDesktopWorkspace workspace;
    InMemoryUserDefaultsStore defaults;
};

TEST_F(OnboardingMediaAccessLiveTests, NoSupportedPlayerInstalledListsNone) {
    EXPECT_TRUE(list(client()).empty());
}

TEST_F(OnboardingMediaAccessLiveTests, InstalledPlayersListInCatalogueOrderUndecidedUntilRunning) {
    installBoth();
    const auto found = list(client());
    // Stops the test here if the list is short, since the lines below index both players. Music
    // comes first although installBoth writes Spotify's entry first.
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0].id, music);
    EXPECT_EQ(found[0].name, "Music");
    EXPECT_EQ(found[0].iconPath, (applications / "org.example.Player.desktop").string());
    EXPECT_EQ(found[1].id, spotify);
    EXPECT_EQ(found[1].name, "Spotify");
    for (const auto& player : found) {
        EXPECT_EQ(player.status, PermissionStatus::notDetermined) << player.id;
    }
}

TEST_F(OnboardingMediaAccessLiveTests, APlayerStartedForTheRequestConnectsOnceItsNameAppears) {
    installBoth();
    const auto subject = client();
    // This first request has to start the player and wait for its name. The same client then lists
    // it as authorized, at index 1 because Spotify comes second in the catalogue.
    EXPECT_EQ(request(subject, spotify), PermissionStatus::authorized);
    EXPECT_EQ(list(subject)[1].status, PermissionStatus::authorized);
    EXPECT_EQ(request(subject, spotify), PermissionStatus::authorized); // running: asked at once
}

TEST_F(OnboardingMediaAccessLiveTests, APlayerThatNeverAppearsIsLeftUnsettled) {
    installBoth();
    // The entry's program has already exited, so the request lasts until the wait limit and ends
    // as partial, not as denied.
    EXPECT_EQ(request(client(), music), PermissionStatus::partial);
}

TEST_F(OnboardingMediaAccessLiveTests, UnsupportedOrMissingPlayersAreUnsettled) {
    // Only Spotify is installed here, so the two requests cover an id outside the catalogue and a
    // known player without an entry.
    install("spotify", "true");
    const auto subject = client();
    EXPECT_EQ(request(subject, "org.example.Other"), PermissionStatus::partial);
    EXPECT_EQ(request(subject, music), PermissionStatus::partial); // no entry for the Music player
}

} // namespace
