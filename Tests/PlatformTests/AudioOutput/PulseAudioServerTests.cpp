/*
 * Tests the output devices against a real PulseAudio daemon that the test starts for itself, and
 * skips when it cannot. Reports from the server arrive on another thread and wake
 * `Reports::waitUntil`, which then looks at the client again. The test changes the outputs both
 * through the client and from outside with `pactl`, and expects the client to follow.
 */
#include "KestrovaneShared/Time/Clock.hpp"
#include "MediaFeature/AudioServerLink.hpp"
#include "Platform/AudioOutput/PulseAudioOutputDevices.hpp"
#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <condition_variable>
#include <fstream>
#include <mutex>

namespace kestrovane {
namespace {

using namespace std::chrono_literals;
using DeviceKind = MediaPlaybackOutputDeviceKind;

// A PulseAudio daemon of the test's own, answering on a socket in a temporary folder,
// with two null sinks standing in for a desktop's outputs.
class PrivatePulseAudioServer {
public:
    // Empty when the daemon is not installed or did not start.
    [[nodiscard]] std::string start() {
        const auto program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || !folder_.isValid()) {
            return "pulseaudio is not installed (scripts/install-deps installs it)";
        }
        const auto root = folder_.path().toStdString();
        // The stream is a temporary, so the script is written and closed at the end of this
        // statement, before the daemon reads it.
        std::ofstream(root + "/server.pa")
            << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << socket() << "\n"
            << sink("first", "Speakers") << sink("second", "Monitor");
        auto environment = QProcessEnvironment::systemEnvironment();
        // Home and runtime folder point into the temporary folder, and the session bus address is
        // removed, to keep the daemon apart from the one the desktop may be running.
        environment.insert(QStringLiteral("HOME"), folder_.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_.path());
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        daemon_.setProcessEnvironment(environment);
        daemon_.setProcessChannelMode(QProcess::MergedChannels);
        // `-n` leaves out the default script, so the two sinks of `server.pa` are the only ones
        // loaded. The daemon must not exit when idle, and it logs to stderr at info level because
        // the loop below waits for a line of that log; the merged channels let `readAll` see it.
        daemon_.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                QStringLiteral("--disallow-exit"), QStringLiteral("--exit-idle-time=-1"),
                                QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=info"),
                                QStringLiteral("-F"), QString::fromStdString(root + "/server.pa")});
        // The daemon says so once its script has run and the socket listens.
        QByteArray output;
        // The text is gathered because the line may arrive in pieces. The limit of ten seconds
        // applies to each wait, not to the whole start. A daemon that exits ends the loop too, and
        // its output becomes the reason returned.
        while (!output.contains("Daemon startup complete") && daemon_.waitForReadyRead(10'000)) {
            output += daemon_.readAll();
        }
        return output.contains("Daemon startup complete") ? "" : "pulseaudio did not start: " + output.toStdString();
    }

    // Waits for the daemon to end before the members go, so it no longer uses the folder when that
    // is removed.
    ~PrivatePulseAudioServer() {
        daemon_.kill();
        daemon_.waitForFinished();
    }

    [[nodiscard]] std::string socket() const { return folder_.path().toStdString() + "/native"; }

    // True only when `pactl` ran and exited with 0. `PULSE_SERVER` directs it to the test's daemon
    // instead of the user's.
    [[nodiscard]] bool command(const QStringList& arguments) const {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromStdString("unix:" + socket()));
        QProcess pactl;
        pactl.setProcessEnvironment(environment);
        pactl.start(QStringLiteral("pactl"), arguments);
        return pactl.waitForFinished() && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
    }

private:
    // The description is written without quotes, so it has to be a single word: a space would end
    // the argument.
    static std::string sink(const std::string& name, const std::string& description) {
        return "load-module module-null-sink sink_name=" + name + " sink_properties=device.description=" + description +
               "\n";
    }

    QTemporaryDir folder_;
    QProcess daemon_;
};

// Reports arrive on the session's own thread.
class Reports {
public:
    void changed() {
        const std::lock_guard lock(mutex_);
        ++count_;
        condition_.notify_all();
    }

    // Waits until `done` holds, looking again after each report, up to a safety limit.
    // `done` runs without the lock: the client it reads takes locks of its own.
    template <typename Done> bool waitUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (true) {
            std::unique_lock lock(mutex_);
            // The count is read before `done` looks. If it is 3 and a report arrives while `done`
            // runs, it becomes 4 and the wait below returns at once, so no report is missed.
            const auto seen = count_;
            lock.unlock();
            if (done()) {
                return true;
            }
            lock.lock();
            // The deadline is set once for all rounds, so a steady stream of reports does not
            // extend it.
            if (!condition_.wait_until(lock, deadline, [&] { return count_ != seen; })) {
                return false;
            }
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    int count_ = 0;
};

std::vector<std::string> names(const std::vector<MediaPlaybackOutputDevice>& devices) {
    std::vector<std::string> listed;
    for (const auto& device : devices) {
        listed.push_back(device.name);
    }
    return listed;
}

TEST(PulseAudioServerTest, ListsSelectsAndFollowsTheServersOutputs) {
    PrivatePulseAudioServer server;
    if (const auto reason = server.start(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    FakeClock clock;
    ManualExecutor main{clock};
    // Declared before `link`, whose callback uses it, so it is still there while the link is being
    // destroyed.
    Reports reports;
    const auto link = AudioServerLink::start(PulseAudioOutputDevices::sessions("unix:" + server.socket()), main,
                                             [&] { reports.changed(); });
    main.runUntilIdle();
    const auto client = AudioServerLink::client(link);

    // The sinks may become known one after the other. Fatal, because the lines below index both
    // entries.
    ASSERT_TRUE(reports.waitUntil([&] { return client.available().size() == 2; }));
    EXPECT_EQ(names(client.available()), (std::vector<std::string>{"Speakers", "Monitor"}));
    // The server picks the ids, so the expected one is taken from the list.
    EXPECT_EQ(client.current(),
              MediaPlaybackOutputDevice::make(client.available()[0].id, "Speakers", DeviceKind::speaker));

    // Copied before the selection, which changes the order of the list.
    const auto monitor = client.available()[1];
    EXPECT_TRUE(client.select(*monitor.id));
    // A true from `select` does not yet mean the server has switched; the new default comes with a
    // later report.
    EXPECT_TRUE(reports.waitUntil([&] { return client.current() == monitor; }));
    EXPECT_EQ(names(client.available()), (std::vector<std::string>{"Monitor", "Speakers"}));

    // Adds a sink from outside the client. It must appear in the list without becoming the current
    // output.
    ASSERT_TRUE(server.command({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                QStringLiteral("sink_name=third"),
                                QStringLiteral("sink_properties=device.description=Headset")}));
    EXPECT_TRUE(reports.waitUntil([&] { return client.available().size() == 3; }));
    EXPECT_EQ(names(client.available()), (std::vector<std::string>{"Monitor", "Headset", "Speakers"}));
    EXPECT_EQ(client.current(), monitor);
}

} // namespace
} // namespace kestrovane
