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
        // A round trip, so other connections read the new value.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

private:
    int screen_ = 0;
    xcb_connection_t* connection_;
    xcb_ewmh_connection_t ewmh_{};
};

// The other application, copying from its own window when told to.
class ClipboardOwner {
public:
    ClipboardOwner() {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(KESTROVANE_CLIPBOARD_OWNER, {});
    }
    ~ClipboardOwner() {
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
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(10'000)) {
                return 0;
            }
        }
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
        support::writeFile(folder.path() / "data/applications/clipboard-owner.desktop",
                           "[Desktop Entry]\nType=Application\nName=Clipboard Owner\nExec=clipboard-owner\n"
                           "StartupWMClass=KestrovaneClipboardOwner\n");
        auto environment = XdgEnvironment::fromProcessEnvironment();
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
                    return std::any_of(ignored.begin(), ignored.end(), [&](const auto& rule) {
                        return rule.matches(application.bundleIdentifier, application.localizedName,
                                            application.bundlePath);
                    });
                },
            .retention = [] { return ClipboardHistoryRetention::forever; },
            .imageProcessor = ClipboardPlatformFactory::imageProcessor(),
            .main = main,
            .clock = clock,
            .pool = pool,
        });
        service->loadHistoryIfNeeded();
        settle();
        service->startMonitoring();
        settle();
    }

    void TearDown() override {
        service.reset();
        settle();
        // The other application leaves the clipboard as it quits: that change is this
        // test's, not the next one's in the same process.
        if (owner) {
            const auto before = pasteboard.changeCount();
            owner.reset();
            EXPECT_TRUE(support::processEventsUntil([&] { return pasteboard.changeCount() > before; }));
        }
    }

    // Has the other application copy from its active window, then lets the
    // service poll once the clipboard reports the change.
    void copyAndCapture(const std::string& command) {
        const auto before = pasteboard.changeCount();
        const auto window = owner->copy(command);
        ASSERT_NE(window, 0u) << command;
        activeWindow->activate(window);
        ASSERT_TRUE(support::processEventsUntil([&] { return pasteboard.changeCount() > before; })) << command;
        clock.advance(1s);
        service->captureNow(std::nullopt);
        settle();
    }

    // Lets the write window pass, then reads the history file.
    [[nodiscard]] std::vector<ClipboardHistoryEntry> writtenEntries() {
        main.advance(ClipboardHistoryRepository::writeWindow);
        settle();
        return storedEntries().value_or(std::vector<ClipboardHistoryEntry>{});
    }

    NoSnapshots snapshotResolver;
    NoPreviews previewResolver;
    QObject clipboardContext;
    ClipboardPasteboardClient pasteboard;
    std::shared_ptr<const ClipboardSourceApplicationMatcher> matcher;
    std::vector<ClipboardIgnoredApplication> ignored;
    std::unique_ptr<ClipboardHistoryService> service;
    std::optional<ActiveWindowSetter> activeWindow;
    std::optional<ClipboardOwner> owner;
};

} // namespace

// One test, as the X clipboard and the active window are shared by every test
// process on the display.
TEST_F(ClipboardCaptureEndToEndTests, CopiesInAnotherApplicationAreStoredUnlessSecretOrFromAnIgnoredApplication) {
    const auto copiedFile = folder.path() / "report one.txt";
    copyAndCapture("text héllo");
    copyAndCapture("image");
    copyAndCapture("file " + copiedFile.string());
    copyAndCapture("secret hunter2");

    const auto entries = writtenEntries();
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
    const auto png = QImage(QString::fromStdString((locations.imagesFolder() / *entries[1].imageFilename).string()));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.pixelColor(0, 0), QColor(Qt::red));

    EXPECT_EQ(entries[2].resolvedKind(), ClipboardHistoryEntryKind::text);
    EXPECT_EQ(entries[2].text, "héllo");

    ignored = {{.name = "Clipboard Owner", .applicationIdentifier = "clipboard-owner.desktop", .path = std::nullopt}};
    copyAndCapture("text from the ignored application");
    copyAndCapture("image");
    EXPECT_EQ(service->entries().size(), 3u);
    EXPECT_EQ(writtenEntries(), entries);
}
