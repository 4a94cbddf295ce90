/*
 * Follows a copy from another process through the X clipboard and the history service into the
 * history file. ClipboardOwner runs the other application and ActiveWindowSetter names its window
 * as the active one, which lets the service credit the copy to a desktop entry. copyAndCapture
 * performs one such round, and writtenEntries then reads what reached the file. Time moves on the
 * test's own clock and executor, while the clipboard and the window properties are real, so those
 * steps wait for the X server.
 */
#include "ClipboardFeature/ClipboardHistoryFile.hpp"
#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"
#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "ClipboardFeature/ClipboardHistoryResolvers.hpp"
#include "ClipboardFeature/ClipboardHistoryService.hpp"
#include "Platform/Clipboard/ClipboardPlatformFactory.hpp"
#include "Platform/Clipboard/ClipboardSourceApplicationMatcher.hpp"
#include "Platform/Clipboard/FrontmostApplicationClient.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Support/Clipboard/ClipboardHistoryStorage.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "Support/TestFiles.hpp"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

using namespace kestrovane;
using namespace std::chrono_literals;
namespace fs = std::filesystem;
namespace support = kestrovane::test;

namespace {

// The service has to be given a resolver, but the test checks stored entries alone, so this one
// finds nothing.
struct NoSnapshots final : ClipboardSnapshotResolving {
    std::vector<ClipboardItemSnapshot> snapshots(const std::vector<ClipboardHistoryEntry>&, std::string_view,
                                                 std::size_t) override {
        return {};
    }
};

struct NoPreviews final : ClipboardPreviewResolving {
    std::set<std::string> activeRemoteImageFilenames(const std::vector<std::string>&) override { return {}; }
    void resetRemoteImages(std::int64_t) override {}
    void setOnResolved(std::function<void()>) override {}
    void setOnRemoteImageStored(std::function<void()>) override {}
};

// Stands in for the window manager: names the active window on the root window.
class ActiveWindowSetter {
public:
    ActiveWindowSetter() : connection_(xcb_connect(nullptr, &screen_)) {
        // Waits for the server's atom replies; the property calls below take their atoms and the
        // root window from ewmh_.
        xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(connection_, &ewmh_), nullptr);
    }
    ~ActiveWindowSetter() {
        xcb_delete_property(connection_, ewmh_.screens[screen_]->root, ewmh_._NET_ACTIVE_WINDOW);
        xcb_ewmh_connection_wipe(&ewmh_);
        xcb_disconnect(connection_);
    }
    ActiveWindowSetter(const ActiveWindowSetter&) = delete;
    ActiveWindowSetter& operator=(const ActiveWindowSetter&) = delete;

    void activate(xcb_window_t window) {
        xcb_ewmh_set_active_window(&ewmh_, screen_, window);
        roundTrip();
    }

    // Sets a UTF8_STRING property, as GTK sets its application id on its windows.
    void setText(xcb_window_t window, const std::string& property, const std::string& value) {
        // The zero in the request asks the server to create the atom if no client has used the
        // name yet. The reply is allocated with malloc, hence std::free as the deleter.
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(
                connection_,
                xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(property.size()), property.c_str()),
                nullptr),
            &std::free);
        ASSERT_TRUE(atom) << property;
        // The format of 8 makes the length a count of bytes, so value.size() is right for UTF-8
        // text too.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom->atom, ewmh_.UTF8_STRING, 8,
                            static_cast<std::uint32_t>(value.size()), value.data());
        roundTrip();
    }

private:
    // So other connections read the new value.
    void roundTrip() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    // Has to stay above connection_: xcb_connect writes the screen number here while connection_
    // is being initialized, and a later initializer would set it back to 0.
    int screen_ = 0;
    xcb_connection_t* connection_;
    xcb_ewmh_connection_t ewmh_{};
};

// The other application, copying from its own window when told to.
class ClipboardOwner {
public:
    ClipboardOwner() {
        auto environment = QProcessEnvironment::systemEnvironment();
        // Makes the child an X11 client whatever platform the test run uses, as its window id has
        // to mean something to the X server.
        environment.insert("QT_QPA_PLATFORM", "xcb");
        process_.setProcessEnvironment(environment);
        // Error output goes straight to the test's own, which leaves standard output free for the
        // window ids that copy reads.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(KESTROVANE_CLIPBOARD_OWNER, {});
    }
    ~ClipboardOwner() {
        // Closing its input is the one request to quit that the child gets. It has ten seconds to
        // follow it before it is killed, so a stuck child cannot hang the test run.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10'000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    // The window it copied from; zero when it did not answer in time.
    xcb_window_t copy(const std::string& command) {
        process_.write(QByteArray::fromStdString(command + "\n"));
        // A wake-up may bring just part of a line, so this waits until a whole one is there. The
        // ten seconds apply to each wait, not to the whole answer.
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(10'000)) {
                return 0;
            }
        }
        // An answer that is not a number also turns into 0, so callers need to check for that one
        // value alone.
        return static_cast<xcb_window_t>(process_.readLine().trimmed().toULongLong());
    }

private:
    QProcess process_;
};

class ClipboardCaptureEndToEndTests : public ::testing::Test, protected support::ClipboardHistoryStorage {
protected:
    void SetUp() override {
        if (auto reason = support::qtOnX11Unavailable()) {
            GTEST_SKIP() << *reason;
        }
        // Both reach the X server, so they exist only once the checks above found one.
        activeWindow.emplace();
        owner.emplace();
        pasteboard = ClipboardPlatformFactory::pasteboard(clipboardContext);
        // This entry is tied to the window by StartupWMClass, as its Exec does not give the
        // program's path. The first copies are expected to be credited to it.
        support::writeFile(folder.path() / "data/applications/clipboard-owner.desktop",
                           "[Desktop Entry]\nType=Application\nName=Clipboard Owner\nExec=clipboard-owner\n"
                           "StartupWMClass=KestrovaneClipboardOwner\n");
        // The same program as a GTK application would describe itself: its own entry,
        // named by its application id, and one for its settings dialog.
        const std::string program = KESTROVANE_CLIPBOARD_OWNER;
        support::writeFile(folder.path() / "data/applications/org.kestrovane.Owner.desktop",
                           "[Desktop Entry]\nType=Application\nName=Owner\nExec=" + program + "\n");
        support::writeFile(folder.path() / "data/applications/org.kestrovane.Owner-settings.desktop",
                           "[Desktop Entry]\nType=Application\nName=Owner Settings\nExec=" + program + " --settings\n");
        auto environment = XdgEnvironment::fromProcessEnvironment();
        // Limits the scan to the entries written above, so applications installed on the machine
        // cannot match. The files must exist before scan runs.
        environment.dataHome = (folder.path() / "data").string();
        environment.dataDirectories = {};
        matcher = std::make_shared<const ClipboardSourceApplicationMatcher>(
            ClipboardSourceApplicationMatcher::scan(environment));
        service = std::make_unique<ClipboardHistoryService>(ClipboardHistoryService::Dependencies{
            .repository = repository,
            .snapshotResolver = snapshotResolver,
            .previewResolver = previewResolver,
            .pasteboard = pasteboard,
            .sourceApplications = liveClipboardSourceApplications(matcher),
            .isIgnoredSourceApplication =
                [this](const ClipboardSourceApplication& application) {
                    // Reads the member at the time of the call, so the test can change the rules
                    // after the service has been built.
                    return ClipboardIgnoredApplication::ignores(ignored, application);
                },
            .retention = [] { return ClipboardHistoryRetention::forever; },
            .imageProcessor = ClipboardPlatformFactory::imageProcessor(),
            .main = main,
            .clock = clock,
            .pool = pool,
        });
        // The stored history is loaded and settled before monitoring starts, so captures come on
        // top of a finished load.
        service->loadHistoryIfNeeded();
        settle();
        service->startMonitoring();
        settle();
    }

    void TearDown() override {
        // The service goes first, so the clipboard change made by the quitting application below
        // is not captured.
        service.reset();
        settle();
        // The other application leaves the clipboard as it quits: that change is this
        // test's, not the next one's in the same process.
        if (owner) {
            // Taken before the application quits; read afterwards, it might already include the
            // change being waited for.
            const auto before = pasteboard.changeCount();
            owner.reset();
            EXPECT_TRUE(support::processEventsUntil([&] { return pasteboard.changeCount() > before; }));
        }
    }

    // Has the other application copy from its active window, then lets the
    // service poll once the clipboard reports the change.
    void copyAndCapture(const std::string& command) {
        // Read before the copy, so the wait below cannot miss a change that arrives quickly.
        const auto before = pasteboard.changeCount();
        const auto window = owner->copy(command);
        ASSERT_NE(window, 0u) << command;
        // The id is on the window before the window becomes active, so whoever looks up the active
        // window finds it already there.
        if (gtkApplicationID) {
            activeWindow->setText(window, "_GTK_APPLICATION_ID", *gtkApplicationID);
        }
        activeWindow->activate(window);
        // This runs the event loop until the new clipboard content is reported here. Capturing
        // earlier could read the previous copy.
        ASSERT_TRUE(support::processEventsUntil([&] { return pasteboard.changeCount() > before; })) << command;
        // Keeps captures at least a second apart on the test clock.
        clock.advance(1s);
        service->captureNow(std::nullopt);
        settle();
    }

    // Lets the write window pass, then reads the history file.
    [[nodiscard]] std::vector<ClipboardHistoryEntry> writtenEntries() {
        main.advance(ClipboardHistoryRepository::writeWindow);
        settle();
        // A history that cannot be read counts as empty, so the size checks in the test fail with
        // a plain number.
        return storedEntries().value_or(std::vector<ClipboardHistoryEntry>{});
    }

    // The resolvers, the context object and the matcher are declared above the service, so they
    // outlive it.
    NoSnapshots snapshotResolver;
    NoPreviews previewResolver;
    QObject clipboardContext;
    ClipboardPasteboardClient pasteboard;
    std::shared_ptr<const ClipboardSourceApplicationMatcher> matcher;
    std::vector<ClipboardIgnoredApplication> ignored;
    // What the owner's window says it is, from the next copy on.
    std::optional<std::string> gtkApplicationID;
    std::unique_ptr<ClipboardHistoryService> service;
    std::optional<ActiveWindowSetter> activeWindow;
    std::optional<ClipboardOwner> owner;
};

} // namespace

// One test, as the X clipboard and the active window are shared by every test
// process on the display.
TEST_F(ClipboardCaptureEndToEndTests, CopiesInAnotherApplicationAreStoredUnlessSecretOrFromAnIgnoredApplication) {
    // The space matters: a path stored in its URL form would show "%20" and fail the comparison
    // below.
    const auto copiedFile = folder.path() / "report one.txt";
    copyAndCapture("text héllo");
    copyAndCapture("image");
    copyAndCapture("file " + copiedFile.string());
    // copyAndCapture still requires the change count to rise here, so the secret is seen as a
    // change and left out afterwards.
    copyAndCapture("secret hunter2");

    const auto entries = writtenEntries();
    // Four copies, three entries: the secret is missing. The newest comes first, so the file is at
    // 0, the image at 1 and the text at 2.
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.sourceApplicationIdentifier, "clipboard-owner.desktop") << entry.text;
        EXPECT_EQ(entry.sourceApplicationName, "Clipboard Owner") << entry.text;
    }
    EXPECT_EQ(entries[0].kind, ClipboardHistoryEntryKind::file);
    EXPECT_EQ(entries[0].filePath, copiedFile.string());

    EXPECT_EQ(entries[1].kind, ClipboardHistoryEntryKind::image);
    EXPECT_EQ(std::pair(entries[1].pixelWidth, entries[1].pixelHeight),
              std::pair(std::optional<std::int64_t>(4), std::optional<std::int64_t>(3)));
    ASSERT_TRUE(entries[1].imageFilename);
    // Loads the stored image from disk, which shows that the entry's file name leads to a readable
    // picture and not just to a record of one.
    const auto png = QImage(QString::fromStdString((locations.imagesFolder() / *entries[1].imageFilename).string()));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.pixelColor(0, 0), QColor(Qt::red));

    EXPECT_EQ(entries[2].resolvedKind(), ClipboardHistoryEntryKind::text);
    EXPECT_EQ(entries[2].text, "héllo");

    ignored = {{.name = "Clipboard Owner", .applicationIdentifier = "clipboard-owner.desktop", .path = std::nullopt}};
    copyAndCapture("text from the ignored application");
    copyAndCapture("image");
    EXPECT_EQ(service->entries().size(), 3u);
    // Compares whole entries, so this also fails if an ignored copy altered or reordered an older
    // entry without adding one.
    EXPECT_EQ(writtenEntries(), entries);

    // A GTK window names its own entry, which wins over the program's other entries;
    // a rule naming any entry of the program keeps its copies out of the file.
    ignored.clear();
    gtkApplicationID = "org.kestrovane.Owner";
    copyAndCapture("text credited by the application id");
    ASSERT_EQ(service->entries().size(), 4u);
    EXPECT_EQ(service->entries()[0].sourceApplicationIdentifier, "org.kestrovane.Owner.desktop");
    EXPECT_EQ(service->entries()[0].sourceApplicationName, "Owner");
    ignored = {{.name = "Owner Settings",
                .applicationIdentifier = "org.kestrovane.Owner-settings.desktop",
                .path = std::nullopt}};
    copyAndCapture("text PRIVATE bank pin 9911");
    const auto written = writtenEntries();
    // The three entries from the start plus the one credited by application id. The count alone
    // would miss a private copy that had pushed out an older entry, so the texts are searched as
    // well.
    EXPECT_EQ(written.size(), 4u);
    EXPECT_TRUE(std::none_of(written.begin(), written.end(), [](const ClipboardHistoryEntry& entry) {
        return entry.text.find("PRIVATE") != std::string::npos;
    }));
}
