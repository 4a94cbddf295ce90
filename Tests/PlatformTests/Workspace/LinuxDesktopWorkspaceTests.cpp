/*
 * Runs the Linux workspace against a made-up desktop: temporary desktop entries, scripts in place
 * of `xdg-open` and other programs, and a private session bus. Environment variables steer program
 * and entry lookups into the temporary folder, so each fixture has to be in place before the
 * workspace is asked for anything. Results come back by three routes: recorded program runs, the
 * end reported by a started opener, and the files a fake bus service was asked to show. Failures
 * known at the start arrive as exceptions, later ones through the opener's callback.
 */
#include "Platform/Workspace/LinuxDesktopWorkspace.hpp"

#include "KestrovaneShared/Addresses/WebURL.hpp"
#include "PlatformTests/ChildProcessSupport.hpp"
#include "PlatformTests/Processes/ProgramRecorder.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <QStringList>
#include <QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusVirtualObject>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;

namespace {

// How the opener ended, as the workspace's own thread tells it.
std::optional<std::string> endOf(const StartedOpener& opener) {
    // Blocks until the callback has run, with no time limit. The callback may capture the local
    // promise by reference only because this function does not return before the value is set. It
    // must run once: a second call would throw, as a promise takes one value.
    std::promise<std::optional<std::string>> ended;
    auto end = ended.get_future();
    opener.whenEnded([&ended](std::optional<std::string> failure) { ended.set_value(std::move(failure)); });
    return end.get();
}

// Desktop entries and fake programs in a folder of their own.
struct DesktopFixture {
    // Declared first because the paths and variables below are built from it; being destroyed
    // last, the folder also outlasts them.
    TemporaryDirectory root;
    fs::path bin = root.path() / "bin";
    fs::path applications = root.path() / "share" / "applications";
    ScopedEnvironment dataDirs{"XDG_DATA_DIRS", (root.path() / "share").string()};
    // This folder is never created. Pointing the variable at it keeps the entries of the user
    // running the tests out of the lookups.
    ScopedEnvironment dataHome{"XDG_DATA_HOME", (root.path() / "home-share").string()};

    DesktopFixture() {
        fs::create_directories(bin);
        fs::create_directories(applications);
        // File types are the system's: its shared MIME database, seen from the fixture's data folder.
        std::error_code error;
        // The error is taken and ignored, so a link that cannot be made does not stop the fixture
        // from being built.
        fs::create_directory_symlink("/usr/share/mime", root.path() / "share" / "mime", error);
    }

    // Supplies the group header and type, so `body` holds just the remaining keys, each ending in
    // a newline. Writing the same id again replaces the entry. The stream is a temporary, so the
    // file is complete when this returns.
    fs::path writeEntry(const std::string& id, const std::string& body) {
        const auto path = applications / (id + ".desktop");
        std::ofstream(path) << "[Desktop Entry]\nType=Application\n" << body;
        return path;
    }
};

// A private session bus for one test, stopped with it.
class PrivateBus {
public:
    // Starts the daemon in a child process and learns its address through a pipe, which the child
    // sees as descriptor 3. Any failure leaves the address empty, and the tests that need the bus
    // assert that it is not. If the daemon cannot be run, the child exits, the pipe closes and the
    // read returns 0 bytes instead of waiting out the limit.
    PrivateBus() {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipe[1], 3);
            ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=3", nullptr);
            ::_exit(127);
        }
        ::close(pipe[1]);
        pollfd waiting{pipe[0], POLLIN, 0};
        char buffer[512];
        // Waits up to 20 seconds. The daemon prints its address once it can be reached, so no
        // further wait is needed before connecting.
        if (::poll(&waiting, 1, 20000) > 0) {
            const auto received = ::read(pipe[0], buffer, sizeof buffer);
            if (received > 0) {
                address_.assign(buffer, static_cast<std::size_t>(received));
                // The address is printed as a line: "unix:path=/x\n" becomes "unix:path=/x". With
                // nothing but newlines, the search gives npos, npos + 1 wraps to 0 and the whole
                // text is erased.
                address_.erase(address_.find_last_not_of('\n') + 1);
            }
        }
        ::close(pipe[0]);
    }
    ~PrivateBus() {
        // The check matters beyond skipping useless work: `pid_` is -1 when nothing was started,
        // and `kill` with -1 signals every process this user may signal. Waiting afterwards leaves
        // no zombie behind.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    [[nodiscard]] const std::string& address() const { return address_; }

private:
    pid_t pid_ = -1;
    std::string address_;
};

// Answers one method of a desktop service on its own thread, as the file manager
// or the previewer on the bus would, and keeps the files it was asked to show.
class FakeDesktopService final : public QDBusVirtualObject {
public:
    FakeDesktopService(QString interface, QString member)
        : interface_(std::move(interface)), member_(std::move(member)) {}

    QStringList shown() const {
        // Calls arrive on the service's thread while a test may read from its own, hence the lock
        // and the copy.
        std::lock_guard lock(mutex_);
        return shown_;
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false tells Qt that the call was not handled, so the caller gets an error
        // reply.
        if (message.interface() != interface_ || message.member() != member_) {
            return false;
        }
        {
            std::lock_guard lock(mutex_);
            const auto files = message.arguments().value(0);
            // The file manager's method carries a list of addresses and the previewer's a single
            // one; both end up as entries of the same list.
            shown_ += files.canConvert<QStringList>() ? files.toStringList() : QStringList{files.toString()};
        }
        // Sent after the files are stored, so a caller that waits for the reply can rely on them
        // being listed.
        connection.send(message.createReply());
        return true;
    }

private:
    QString interface_;
    QString member_;
    mutable std::mutex mutex_;
    QStringList shown_;
};

// Serves a fake desktop service named `name` (its interface and object path follow
// the name) while `action` runs, and returns the files it was asked to show.
QStringList filesShownBy(const std::string& busAddress, const QString& name, const QString& member,
                         const std::function<void()>& action) {
    FakeDesktopService service(name, member);
    QThread thread;
    // `action` occupies the test's thread, possibly waiting for the reply, so the service has to
    // answer from a thread with its own event loop.
    service.moveToThread(&thread);
    thread.start();
    {
        // For example, "org.freedesktop.FileManager1" is served at
        // "/org/freedesktop/FileManager1".
        const auto path = QLatin1Char('/') + QString(name).replace(QLatin1Char('.'), QLatin1Char('/'));
        auto connection = QDBusConnection::connectToBus(QString::fromStdString(busAddress), name);
        // The object goes first: whoever sees the name on the bus then finds the object already
        // there.
        const bool registered = connection.registerVirtualObject(path, &service) && connection.registerService(name);
        EXPECT_TRUE(registered);
        action();
        // The bus thread closes the connection later; the service must be gone from it first.
        connection.unregisterObject(path);
    }
    // Drops the connection that Qt keeps under this name, after the local handle has gone with its
    // block. The thread is then stopped before `service` is destroyed, since it may still be
    // delivering events to it.
    QDBusConnection::disconnectFromBus(name);
    thread.quit();
    thread.wait();
    return service.shown();
}

// A desktop whose xdg-open is recorded, on a private session bus.
struct OpeningFixture {
    // The order of the members counts. The application comes before any use of D-Bus, the program
    // folder before the recorder placed in it, and the search path before anything is looked up.
    // Destruction runs backwards, so the bus stops first.
    QApplication* application = qtGuiTestApplication();
    DesktopFixture desktop;
    ProgramRecorder xdgOpen{desktop.bin, "xdg-open"};
    PathPrefix path{desktop.bin};
    PrivateBus bus;
};

} // namespace

TEST(LinuxDesktopWorkspaceTests, LaunchesDesktopEntriesWithTheirQuotedArgumentsAndFieldCodes) {
    DesktopFixture desktop;
    ProgramRecorder recorder(desktop.bin, "recorder");
    const auto folder = desktop.root.path() / "work folder";
    fs::create_directory(folder);
    // The `$` is escaped three times over. The literal puts `\\$HOME` in the file, the entry's
    // string rules make that `\$HOME`, and the quoting rules of Exec leave `$HOME`, which must
    // reach the program as text and not as the variable's value.
    const auto entry = desktop.writeEntry("org.example.Recorder",
                                          "Name=Recorder\nIcon=recorder-icon\nPath=" + folder.string() + "\nExec=\"" +
                                              recorder.program().string() +
                                              "\" --name \"two words\" \"it's \\\\$HOME\" %U %i %c %k 100%%\n");
    LinuxDesktopWorkspace workspace;

    EXPECT_EQ(workspace.applicationPath("org.example.Recorder"), entry.string());
    // The id is accepted with or without its suffix.
    EXPECT_EQ(workspace.applicationPath("org.example.Recorder.desktop"), entry.string());
    EXPECT_FALSE(workspace.applicationPath("org.example.Missing"));

    workspace.launchApplication(entry.string(), {"https://example.com/a b"});
    const auto run = recorder.nextRun();
    ASSERT_TRUE(run);
    // Compared in canonical form, because the temporary folder may be reached through a symbolic
    // link while a process reports its resolved folder.
    EXPECT_EQ(run->workingDirectory, fs::canonical(folder).string());
    // `%U` became the address as one argument despite its space, `%i` became two arguments, `%c`
    // the entry's name, `%k` its path, and `100%%` became `100%`.
    EXPECT_EQ(run->arguments,
              (std::vector<std::string>{"--name", "two words", "it's $HOME", "https://example.com/a b", "--icon",
                                        "recorder-icon", "Recorder", entry.string(), "100%"}));
}

TEST(LinuxDesktopWorkspaceTests, AnEntryThatCannotStartNamesItsProgramAndWhy) {
    DesktopFixture desktop;
    const auto notExecutable = desktop.root.path() / "plain.txt";
    // Created without execute permission, which gives the third case its "Permission denied".
    std::ofstream(notExecutable) << "text";
    ProgramRecorder recorder(desktop.bin, "recorder");
    const auto missingFolder = desktop.root.path() / "missing";
    struct Case {
        std::string exec;
        std::string failure;
    };
    // The last case names a program that can run, so its missing folder alone is to blame, and the
    // message has to name the folder instead of the program.
    const std::vector<Case> cases = {
        {"Exec=kestrovane-no-such-program\n", "Could not start Broken: kestrovane-no-such-program is not installed."},
        {"Exec=/usr/bin/definitely-missing-widget-studio --new\n",
         "Could not start Broken: /usr/bin/definitely-missing-widget-studio is not installed."},
        {"Exec=" + notExecutable.string() + "\n",
         "Could not start Broken: " + notExecutable.string() + " cannot be run (Permission denied)."},
        {"Exec=" + recorder.program().string() + "\nPath=" + missingFolder.string() + "\n",
         "Could not start Broken: its folder " + missingFolder.string() +
             " cannot be opened (No such file or directory)."},
    };
    LinuxDesktopWorkspace workspace;
    for (const auto& c : cases) {
        // Each round overwrites the same entry, so just the Exec and Path lines differ between
        // cases.
        const auto broken = desktop.writeEntry("org.example.Broken", "Name=Broken\n" + c.exec);
        try {
            workspace.launchApplication(broken.string(), {});
            ADD_FAILURE() << c.exec;
        } catch (const DesktopWorkspaceError& error) {
            EXPECT_EQ(std::string(error.what()), c.failure);
        }
    }
    // An entry file that does not exist is reported with the same exception type.
    EXPECT_THROW(workspace.launchApplication((desktop.applications / "none.desktop").string(), {}),
                 DesktopWorkspaceError);
}

TEST(LinuxDesktopWorkspaceTests, OpensThroughXdgOpenAndRevealsThroughTheFileManagerOrItsFolder) {
    OpeningFixture f;
    ASSERT_FALSE(f.bus.address().empty());
    const auto file = f.desktop.root.path() / "a folder" / "it's a file.txt";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";

    LinuxDesktopWorkspace workspace(f.bus.address());
    const auto opener = workspace.open("https://example.com/?q=1");
    auto run = f.xdgOpen.nextRun();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->arguments, std::vector<std::string>{"https://example.com/?q=1"});
    EXPECT_EQ(endOf(opener), std::nullopt);

    // No file manager on the bus: its folder opens instead, in the application for folders.
    f.desktop.writeEntry("org.example.Files", "Name=Files\nExec=files %U\nMimeType=inode/directory;\n");
    // This cache ties the folder type to the entry. Desktop tools normally generate it; here it is
    // written by hand.
    std::ofstream(f.desktop.applications / "mimeinfo.cache")
        << "[MIME Cache]\ninode/directory=org.example.Files.desktop;\n";
    EXPECT_EQ(endOf(workspace.reveal(file.string())), std::nullopt);
    run = f.xdgOpen.nextRun();
    ASSERT_TRUE(run);
    // The opener gets the parent folder, not the file itself, which would have opened in an
    // application.
    EXPECT_EQ(run->arguments, std::vector<std::string>{file.parent_path().string()});

    // With the service on the bus, the same call goes there as a file address: spaces become `%20`
    // and the apostrophe `%27`.
    EXPECT_EQ(filesShownBy(f.bus.address(), QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"),
                           [&] { (void)workspace.reveal(file.string()); }),
              QStringList{QString::fromStdString("file://" + percentEncodedPath(f.desktop.root.path().string())) +
                          QStringLiteral("/a%20folder/it%27s%20a%20file.txt")});
}

TEST(LinuxDesktopWorkspaceTests, AFileManagerIsShownTheBytesOfANameThatIsNotUTF8) {
    OpeningFixture f;
    ASSERT_FALSE(f.bus.address().empty());
    // The byte 0xE9 followed by `-` is not valid UTF-8. Decoding the name into text on the way
    // would lose that byte, so the address must carry it as `%E9`.
    const auto file = f.desktop.root.path() / "caf\xe9-latin1.txt";
    std::ofstream(file) << "x";
    LinuxDesktopWorkspace workspace(f.bus.address());

    EXPECT_EQ(filesShownBy(f.bus.address(), QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"),
                           [&] { (void)workspace.reveal(file.string()); }),
              QStringList{QString::fromStdString("file://" + percentEncodedPath(f.desktop.root.path().string())) +
                          QStringLiteral("/caf%E9-latin1.txt")});
}

TEST(LinuxDesktopWorkspaceTests, AnOpenerThatFailsSaysWhyInTheUsersWords) {
    DesktopFixture desktop;
    PathPrefix path(desktop.bin);
    // The user's default applications: plain text opens in Notes; nothing else has one.
    const auto config = desktop.root.path() / "config";
    fs::create_directories(config);
    std::ofstream(config / "mimeapps.list") << "[Default Applications]\ntext/plain=org.example.Notes.desktop\n";
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", config.string());
    const ScopedEnvironment configDirectories("XDG_CONFIG_DIRS", (desktop.root.path() / "xdg").string());
    const ScopedEnvironment currentDesktop("XDG_CURRENT_DESKTOP", "");
    desktop.writeEntry("org.example.Notes", "Name=Notes\nExec=notes %f\n");
    const auto folder = desktop.root.path() / "docs";
    fs::create_directories(folder);
    // Nothing listens at this address, so the workspace has to manage without a session bus.
    LinuxDesktopWorkspace workspace("unix:path=/nonexistent/bus");
    struct Case {
        std::string target;
        std::string script;
        std::optional<std::string> failure;
    };
    // The same exit status reads differently by target. With `exit 4`, the PDF has no default
    // application and the message says so, while the text file has one and Notes is named as
    // failing. File addresses are shown decoded, `%20` as a space. The web address is left out of
    // its message, which keeps the token in its query out of sight.
    const std::vector<Case> cases = {
        {"/tmp/a.xyz", "exit 0", std::nullopt},
        {"/tmp/a.xyz", "exit 2", "Could not open /tmp/a.xyz: it does not exist."},
        {"/tmp/a.xyz", "exit 3", "No application is set to open a.xyz."},
        {"/tmp/report.pdf", "exit 4", "No application is set to open PDF files."},
        {"file:///tmp/a%20report.pdf", "exit 4", "No application is set to open PDF files."},
        {"file:///tmp/a%20report.pdf", "exit 2", "Could not open /tmp/a report.pdf: it does not exist."},
        {"/tmp/notes.txt", "exit 4", "Notes could not open notes.txt."},
        {folder.string(), "exit 3", "No file manager is installed to open folders."},
        {"https://example.com/?token=secret", "exit 3", "No application is set to open web addresses."},
        {"/tmp/a.xyz", "exit 1", "Could not open /tmp/a.xyz."},
    };
    for (const auto& c : cases) {
        writeScript(desktop.bin / "xdg-open", c.script);
        // Waiting for the end here also keeps the next round from rewriting the script while this
        // one still runs.
        EXPECT_EQ(endOf(workspace.open(c.target)), c.failure) << c.target << " " << c.script;
    }
}

TEST(LinuxDesktopWorkspaceTests, RevealingWithoutAFileManagerSaysSo) {
    DesktopFixture desktop;
    PathPrefix path(desktop.bin);
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", (desktop.root.path() / "config").string());
    const ScopedEnvironment configDirectories("XDG_CONFIG_DIRS", (desktop.root.path() / "xdg").string());
    const auto file = desktop.root.path() / "report.txt";
    std::ofstream(file) << "x";
    writeScript(desktop.bin / "xdg-open", "exit 3");
    LinuxDesktopWorkspace workspace("unix:path=/nonexistent/bus");

    // Neither a file manager on the bus nor any application for folders: known at once,
    // without starting the opener.
    try {
        (void)workspace.reveal(file.string());
        FAIL();
    } catch (const DesktopWorkspaceError& error) {
        // Thrown by the call itself, so there is no opener to wait for.
        EXPECT_EQ(std::string(error.what()), "No file manager is installed to show this file.");
    }

    // An application for folders that fails to open this one.
    desktop.writeEntry("org.example.Files", "Name=Files\nExec=files %U\nMimeType=inode/directory;\n");
    std::ofstream(desktop.applications / "mimeinfo.cache")
        << "[MIME Cache]\ninode/directory=org.example.Files.desktop;\n";
    writeScript(desktop.bin / "xdg-open", "exit 4");
    // The message names the folder, because that is what the opener was given; the application's
    // name comes from the entry just written.
    EXPECT_EQ(endOf(workspace.reveal(file.string())),
              "Files could not open " + desktop.root.path().filename().string() + ".");
}

TEST(LinuxDesktopWorkspaceTests, APreviewWithoutPreviewerOrApplicationSaysWhatIsMissing) {
    DesktopFixture desktop;
    PathPrefix path(desktop.bin);
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", (desktop.root.path() / "config").string());
    const ScopedEnvironment configDirectories("XDG_CONFIG_DIRS", (desktop.root.path() / "xdg").string());
    const auto file = desktop.root.path() / "notes.txt";
    std::ofstream(file) << "x";
    writeScript(desktop.bin / "xdg-open", "exit 4");
    LinuxDesktopWorkspace workspace("unix:path=/nonexistent/bus");

    // The `exit 4` status is put down to a missing application because this desktop has no entries
    // at all. The file is described by its type, not its name.
    EXPECT_EQ(endOf(workspace.preview(file.string())), "No application is set to open plain text files.");
}

TEST(LinuxDesktopWorkspaceTests, PreviewsThroughTheDesktopPreviewerOrOpensTheFile) {
    OpeningFixture f;
    ASSERT_FALSE(f.bus.address().empty());
    const auto file = f.desktop.root.path() / "photo 1.png";
    std::ofstream(file) << "x";
    LinuxDesktopWorkspace workspace(f.bus.address());

    // No previewer on the bus: the file opens in its application.
    EXPECT_EQ(endOf(workspace.preview(file.string())), std::nullopt);
    const auto run = f.xdgOpen.nextRun();
    ASSERT_TRUE(run);
    // The fallback passes a plain path, whereas the previewer below receives an encoded file
    // address.
    EXPECT_EQ(run->arguments, std::vector<std::string>{file.string()});

    // The preview service takes a single address, so this also covers the lone string branch of
    // the fake service.
    EXPECT_EQ(filesShownBy(f.bus.address(), QStringLiteral("org.gnome.NautilusPreviewer"), QStringLiteral("ShowFile"),
                           [&] { (void)workspace.preview(file.string()); }),
              QStringList{QStringLiteral("file://") + QString::fromStdString(f.desktop.root.path().string()) +
                          QStringLiteral("/photo%201.png")});
}

TEST(LinuxDesktopWorkspaceTests, FailsToOpenWhenXdgOpenIsMissing) {
    TemporaryDirectory empty;
    // The search path is replaced, not extended, so an `xdg-open` installed on the machine cannot
    // be found either.
    ScopedEnvironment path("PATH", empty.path().string());
    LinuxDesktopWorkspace workspace("unix:path=/nonexistent/bus");
    try {
        (void)workspace.open("https://example.com");
        FAIL();
    } catch (const DesktopWorkspaceError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Could not open https://example.com. The program \"xdg-open\" was not found.");
    }
    // With no bus to reach a previewer, a preview falls back to the same missing program and
    // throws as well.
    EXPECT_THROW((void)workspace.preview("/tmp/a.txt"), DesktopWorkspaceError);
}
