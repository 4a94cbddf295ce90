/*
 * Tests the clipboard history service as a whole, from a copy on a fake clipboard to the list it
 * shows and the files it leaves. A capture reads the clipboard, text enters the list at once, and
 * images go through a worker pool first, so their results can arrive late or out of order. Many
 * tests therefore play with order: copies before the load, a clear or shutdown while an image is
 * pending, a disk that fills and empties. Monitoring must start before the copy, and settleWrites
 * must run before the file is read.
 */
#include "ClipboardCaptureFakes.hpp"
#include "ClipboardFeature/ClipboardHistoryFile.hpp"
#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "ClipboardFeature/ClipboardHistoryService.hpp"
#include "Support/Clipboard/ClipboardHistoryStorage.hpp"
#include "Support/LogCapture.hpp"
#include "Support/SmallDisk.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace std::chrono_literals;
using namespace std::string_literals;
namespace fs = std::filesystem;
namespace support = kestrovane::test;

namespace {

const ClipboardSourceApplication serviceEditor{"org.gnome.TextEditor.desktop", "Text Editor",
                                               "/usr/share/applications/e"};
const ClipboardSourceApplication serviceVault{"org.keepassxc.KeePassXC.desktop", "KeePassXC",
                                              "/usr/share/applications/k"};

std::vector<std::string> texts(const std::vector<ClipboardHistoryEntry>& entries) {
    std::vector<std::string> result;
    for (const auto& entry : entries) {
        result.push_back(entry.text);
    }
    return result;
}

// Image jobs held until the test runs them, newest first when it wants.
struct HeldWorkerPool final : WorkerPool {
    // Nothing runs on submit, so a test decides when an image is finished, or that it is not.
    void submit(Job job) override { jobs.push_back(std::move(job)); }
    void runNewest() {
        // The job leaves the queue before it runs, because it may submit another and the vector
        // could then move its elements. Both run methods need at least one job waiting.
        auto job = std::move(jobs.back());
        jobs.pop_back();
        job();
    }
    void runOldest() {
        auto job = std::move(jobs.front());
        jobs.erase(jobs.begin());
        job();
    }
    std::vector<Job> jobs;
};

class ClipboardHistoryServiceTests : public ::testing::Test, protected support::ClipboardHistoryStorage {
protected:
    // The monitor starts watching from the clipboard as it is now.
    void SetUp() override { service.startMonitoring(); }

    // Lets the write window pass so the file on disk holds the latest list.
    void settleWrites() {
        // Queued work has to settle first, since an image result or a load may be what opens the
        // write window.
        settle();
        main.advance(ClipboardHistoryRepository::writeWindow);
        settle();
    }

    std::vector<std::string> storedTexts() {
        const auto entries = storedEntries();
        // The marker keeps a missing or unreadable file apart from a file that holds an empty
        // list.
        return entries ? texts(*entries) : std::vector<std::string>{"<unreadable>"};
    }

    void store(const std::vector<ClipboardHistoryEntry>& entries) {
        support::writeFile(locations.historyFile(), *ClipboardHistoryFile::encoded(entries));
    }

    // The service polls the clipboard as the launcher would read it.
    void copyText(std::string text, std::optional<ClipboardSourceApplication> application = serviceEditor) {
        pasteboard.copyText(std::move(text), std::move(application));
        service.captureNow(std::nullopt);
    }

    void copyImage(std::string bytes, std::optional<std::string> url = std::nullopt) {
        // The picture is not in the list when this returns: it is processed in the pool and
        // arrives on settle. The same bytes get the same hash, as "cat" gives hash-cat.
        pasteboard.copy({.imageData = support::bytes(bytes), .sourceURLText = std::move(url)}, serviceEditor);
        service.captureNow(std::nullopt);
    }

    [[nodiscard]] std::size_t storedImageCount() const {
        // With an error code the iterator does not throw when the folder is missing, which counts
        // as no images.
        std::error_code error;
        fs::directory_iterator images(locations.imagesFolder(), error);
        return error ? 0 : static_cast<std::size_t>(std::distance(images, fs::directory_iterator()));
    }

    support::FakePasteboard pasteboard;
    support::FakeSnapshotResolver snapshotResolver;
    support::FakePreviewResolver previewResolver;
    ClipboardHistoryRetention retention = ClipboardHistoryRetention::forever;
    // Store, clipboard and image pool can be swapped, so a test can build a second service with
    // its own history or with image jobs held back. The retention is read from the fixture on each
    // call, so a test can change it while the service runs.
    ClipboardHistoryService::Dependencies dependencies(ClipboardHistoryRepository& store,
                                                       support::FakePasteboard& clipboard, WorkerPool& imagePool) {
        return {
            .repository = store,
            .snapshotResolver = snapshotResolver,
            .previewResolver = previewResolver,
            .pasteboard = clipboard.client(),
            .sourceApplications = clipboard.sourceApplications(),
            .isIgnoredSourceApplication = [](const auto& application) { return application == serviceVault; },
            .retention = [this] { return retention; },
            .imageProcessor = support::fakeImageProcessor(),
            .main = main,
            .clock = clock,
            .pool = imagePool,
        };
    }

    // Declared last, since it is built from the members above and must be destroyed before them.
    ClipboardHistoryService service{dependencies(repository, pasteboard, pool)};
};

} // namespace

TEST_F(ClipboardHistoryServiceTests, TextCapturesAreCleanedAndReplaceTheirTwins) {
    service.loadHistoryIfNeeded();
    settle();
    copyText("hello");
    const auto firstID = service.entries().at(0).id;
    clock.advance(1s);
    // Cleaned of its line end this equals the first copy, so it replaces that entry with a new id
    // and time.
    copyText("hello\r\n");
    // Nothing is left of this one after cleaning, so it adds no entry. The s suffix keeps the NUL
    // inside the string.
    copyText("\n\0\n"s);
    copyText("world", std::nullopt);

    ASSERT_EQ(texts(service.entries()), (std::vector<std::string>{"world", "hello"}));
    const auto& hello = service.entries()[1];
    EXPECT_NE(hello.id, firstID);
    EXPECT_EQ(hello.copiedAt, clock.wallNow());
    EXPECT_EQ(hello.kind, ClipboardHistoryEntryKind::text);
    EXPECT_EQ(hello.sourceApplicationIdentifier, serviceEditor.bundleIdentifier);
    EXPECT_EQ(hello.sourceApplicationPath, serviceEditor.bundlePath);
    EXPECT_EQ(service.entries()[0].sourceApplicationName, std::nullopt);
    settleWrites();
    EXPECT_EQ(storedTexts(), (std::vector<std::string>{"world", "hello"}));
}

TEST_F(ClipboardHistoryServiceTests, FileCopiedTwiceIsOneEntryAtTheTop) {
    service.loadHistoryIfNeeded();
    settle();
    pasteboard.copy({.fileURL = "file:///tmp/report%20final.pdf", .text = "report final.pdf"}, serviceEditor);
    service.captureNow(std::nullopt);
    copyText("between");
    // This copy carries no text, unlike the first, and still counts as the same file, since the
    // twin is found by path.
    pasteboard.copy({.fileURL = "file:///tmp/report%20final.pdf"}, serviceEditor);
    service.captureNow(std::nullopt);
    ASSERT_EQ(service.entries().size(), 2U);
    EXPECT_EQ(service.entries()[0].filePath, "/tmp/report final.pdf");
    EXPECT_EQ(service.entries()[0].resolvedKind(), ClipboardHistoryEntryKind::file);
}

TEST_F(ClipboardHistoryServiceTests, CopiesInIgnoredApplicationsAreNeverRecorded) {
    service.loadHistoryIfNeeded();
    settle();
    pasteboard.copyText("password", serviceVault);
    service.captureNow(std::nullopt);
    // Asking for snapshots reads the clipboard once more, so this also checks that the second look
    // does not let the copy in.
    EXPECT_TRUE(service.snapshots("", 80).empty());
    EXPECT_TRUE(service.entries().empty());
}

TEST_F(ClipboardHistoryServiceTests, SnapshotsShowACopyMadeSinceTheLastTick) {
    service.loadHistoryIfNeeded();
    settle();
    pasteboard.copyText("fresh", serviceEditor);
    // No captureNow came before, so snapshots has to capture by itself before it answers.
    const auto items = service.snapshots("", 80);
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].entry.text, "fresh");
    EXPECT_EQ(items[0].entry.sourceApplicationName, "Text Editor");
}

TEST_F(ClipboardHistoryServiceTests, TheLaterCopyOfAPictureWinsWhicheverIsProcessedFirst) {
    for (const bool laterFirst : {false, true}) {
        support::TemporaryDirectory root;
        // Each order gets its own folder, repository and clipboard, so the second round does not
        // start with the first round's picture.
        ClipboardHistoryRepository ownRepository{{root.path()}, pool, main, clock};
        support::FakePasteboard clipboard;
        HeldWorkerPool imagePool;
        ClipboardHistoryService own{dependencies(ownRepository, clipboard, imagePool)};
        own.startMonitoring();
        own.loadHistoryIfNeeded();
        settle();

        clipboard.copy({.imageData = support::bytes("cat"), .sourceURLText = "https://e.org/cat.png"}, serviceEditor);
        own.captureNow(std::nullopt);
        clock.advance(1s);
        clipboard.copy({.imageData = support::bytes("cat")}, serviceEditor);
        own.captureNow(std::nullopt);
        const auto laterCopy = clock.wallNow();
        // Settling between jobs delivers one result before the next job runs. Newest first means
        // the earlier copy arrives when its later twin is already listed, and it must then be
        // dropped.
        while (!imagePool.jobs.empty()) {
            laterFirst ? imagePool.runNewest() : imagePool.runOldest();
            settle();
        }
        settleWrites();

        ASSERT_EQ(own.entries().size(), 1U) << laterFirst;
        const auto& image = own.entries()[0];
        EXPECT_EQ(image.copiedAt, laterCopy) << laterFirst;
        // The earlier copy had a source address and the later one had none, so the winner has
        // taken nothing over from its twin.
        EXPECT_EQ(image.text, "") << laterFirst;
        EXPECT_EQ(image.imageHash, "hash-cat");
        EXPECT_EQ(image.imageFilename, image.id + ".png");
        EXPECT_EQ(image.pixelWidth, 4);
        std::vector<std::string> files;
        for (const auto& item : fs::directory_iterator(root.path() / "ClipboardImages")) {
            files.push_back(item.path().filename().string());
        }
        // The losing copy leaves no image file behind, whichever of the two was processed first.
        EXPECT_EQ(files, std::vector{*image.imageFilename}) << laterFirst;
    }
}

TEST_F(ClipboardHistoryServiceTests, ImageBelowALaterTextHandledFirst) {
    service.loadHistoryIfNeeded();
    settle();
    copyImage("dog");
    clock.advance(1s);
    copyText("after the image");
    // The picture finishes here, after the text was recorded. It is placed by the time it was
    // copied, one second earlier, and so goes below the text.
    settle();
    EXPECT_EQ(texts(service.entries()), (std::vector<std::string>{"after the image", ""}));
}

TEST_F(ClipboardHistoryServiceTests, ImageCopiedBeforeAClearDoesNotComeBack) {
    service.loadHistoryIfNeeded();
    settle();
    copyText("old");
    copyImage("cat");
    // The picture is still being processed at this point. Its result comes in during settleWrites
    // and has to be dropped, together with its file, because it was copied before the clear.
    service.clearHistory();
    settleWrites();
    EXPECT_TRUE(service.entries().empty());
    EXPECT_EQ(storedImageCount(), 0U);
    // An empty list and not the marker: the clear was written out, and the file is still there to
    // read.
    EXPECT_EQ(storedTexts(), std::vector<std::string>{});
    EXPECT_EQ(previewResolver.resets.size(), 1U);
}

TEST_F(ClipboardHistoryServiceTests, InitialLoadHonoursWhatHappenedBeforeIt) {
    ClipboardHistoryEntry storedImage{.id = "S1",
                                      .text = "",
                                      .copiedAt = clock.wallNow() - 1h,
                                      .kind = ClipboardHistoryEntryKind::image,
                                      .imageFilename = "S1.png",
                                      .imageHash = "hash-cat"};
    const ClipboardHistoryEntry storedText{.id = "S2", .text = "kept", .copiedAt = clock.wallNow() - 2h};
    const ClipboardHistoryEntry removed{.id = "S3", .text = "removed", .copiedAt = clock.wallNow() - 3h};
    store({storedImage, storedText, removed});
    support::writeFile(locations.imagesFolder() / "S1.png", "png");

    int changes = 0;
    service.setOnHistoryChanged([&] { ++changes; });
    EXPECT_EQ(changes, 0);
    // S3 is not in the list yet, so the removal has to be remembered by id until the load brings
    // the entry in.
    service.removeEntry("S3");
    copyText("new");
    copyImage("cat"); // the stored picture copied again
    service.loadHistoryIfNeeded();
    settleWrites();

    EXPECT_EQ(texts(service.entries()), (std::vector<std::string>{"new", "", "kept"}));
    // The new copy has the hash of the stored S1, so it takes that entry's place, and the file
    // S1.png goes with the old entry.
    EXPECT_NE(service.entries()[1].id, "S1");
    EXPECT_EQ(storedTexts(), (std::vector<std::string>{"new", "", "kept"}));
    EXPECT_FALSE(fs::exists(locations.imagesFolder() / "S1.png"));
    EXPECT_GE(changes, 1);

    int late = 0;
    service.setOnHistoryChanged([&] { ++late; });
    // Once the load has finished, setting the callback calls it straight away, whereas before the
    // load it stayed silent.
    EXPECT_EQ(late, 1);
}

TEST_F(ClipboardHistoryServiceTests, ClearBeforeTheLoadDiscardsEverythingStored) {
    store({{.id = "S1", .text = "stored", .copiedAt = clock.wallNow() - 1h}});
    // The clear must wait for the load to discard what is stored. The text copied after it is
    // newer than the clear and stays.
    service.clearHistory();
    copyText("after clear");
    service.loadHistoryIfNeeded();
    settleWrites();
    EXPECT_EQ(storedTexts(), std::vector<std::string>{"after clear"});
}

TEST_F(ClipboardHistoryServiceTests, RetentionPrunesOnReadsWithoutAnnouncingIt) {
    service.loadHistoryIfNeeded();
    settle();
    copyText("old");
    clock.advance(25h);
    copyText("recent");
    int changes = 0;
    service.setOnHistoryChanged([&] { ++changes; });
    // Setting the callback already called it once, so the count starts again here.
    changes = 0;
    retention = ClipboardHistoryRetention::day;
    // Asking for snapshots prunes by the retention now in force: the old entry is 25 hours old and
    // the limit is a day. The change is not announced, because the caller is reading the list at
    // that moment, but it is still saved.
    EXPECT_EQ(service.snapshots("", 80).size(), 1U);
    EXPECT_EQ(changes, 0);
    settleWrites();
    EXPECT_EQ(storedTexts(), std::vector<std::string>{"recent"});
}

TEST_F(ClipboardHistoryServiceTests, RemovingAnUnknownIDChangesNothing) {
    service.loadHistoryIfNeeded();
    settle();
    copyText("a");
    int changes = 0;
    service.setOnHistoryChanged([&] { ++changes; });
    changes = 0;
    // An id that is not in the list must not cause a notice, or listeners would refresh for
    // nothing.
    service.removeEntry("missing");
    EXPECT_EQ(changes, 0);
    service.removeEntry(service.entries().at(0).id);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(service.entries().empty());
}

TEST_F(ClipboardHistoryServiceTests, TerminationWaitsForImagesAtMostTwoSecondsThenAlwaysWrites) {
    struct Case {
        const char* name;
        bool processImage;
        std::vector<std::string> stored;
    };
    // The picture was copied a second after the text, so when it arrives in time it stands first
    // with its empty text.
    for (const auto& c :
         std::vector<Case>{{"image delivered", true, {"", "text"}}, {"image still processing", false, {"text"}}}) {
        support::TemporaryDirectory root;
        ClipboardHistoryStorageLocations places{root.path()};
        ClipboardHistoryRepository ownRepository{places, pool, main, clock};
        support::FakePasteboard clipboard;
        HeldWorkerPool imagePool;
        ClipboardHistoryService terminating{dependencies(ownRepository, clipboard, imagePool)};
        terminating.startMonitoring();
        clipboard.copyText("text");
        terminating.captureNow(std::nullopt);
        clock.advance(1s);
        clipboard.copy({.imageData = support::bytes("cat")});
        terminating.captureNow(std::nullopt);

        bool flushed = false;
        // No load was asked for, and writes wait for the load, yet the flush has to end with a
        // file on disk.
        terminating.flushForTermination([&] { flushed = true; });
        settle();
        if (c.processImage) {
            imagePool.runNewest();
            settle();
        }
        // With the picture delivered the flush is over at once. With it still pending the callback
        // holds back until the wait below runs out, and the list is then written without the
        // picture.
        EXPECT_EQ(flushed, c.processImage) << c.name;
        main.advance(ClipboardHistoryService::terminationImageWait);
        settle();
        EXPECT_TRUE(flushed) << c.name;
        const auto contents = support::readFile(places.historyFile());
        // A missing file also ends up as no entries, so the assertion stops the case before the
        // value is used.
        const auto entries = contents ? ClipboardHistoryFile::decoded(*contents) : std::nullopt;
        ASSERT_TRUE(entries) << c.name;
        EXPECT_EQ(texts(*entries), c.stored) << c.name;
    }
}

TEST_F(ClipboardHistoryServiceTests, ADiskThatFillsUpLosesNoCopyOnceSpaceReturns) {
    enum class SpaceReturns { beforeTheNextCopy, beforeQuitting };
    for (const auto returns : {SpaceReturns::beforeTheNextCopy, SpaceReturns::beforeQuitting}) {
        const support::LogCapture quiet;
        support::TemporaryDirectory root;
        const ClipboardHistoryStorageLocations places{root.path()};
        support::SmallDisk disk;
        std::vector<std::string> told;
        ClipboardHistoryRepository onSmallDisk{
            places, pool, main, clock, {.write = disk.writer(), .onFailure = [&](const std::string& reason) {
                                            told.push_back(reason);
                                        }}};
        support::FakePasteboard clipboard;
        // Held in an optional so that the service can be destroyed later, while its repository,
        // clipboard and disk remain.
        std::optional<ClipboardHistoryService> running{std::in_place, dependencies(onSmallDisk, clipboard, pool)};
        running->startMonitoring();
        running->loadHistoryIfNeeded();
        settle();
        const auto copy = [&](int index) {
            clock.advance(1s);
            clipboard.copyText("copy " + std::to_string(index));
            running->captureNow(std::nullopt);
            settleWrites();
        };
        for (int index = 1; index <= 120; ++index) {
            if (index == 33) {
                // The 33rd list is longer than the file that holds 32 copies, so from here on the
                // writes fail.
                disk.setRoom(fs::file_size(places.historyFile())); // full once 32 copies are saved
            }
            copy(index);
        }
        EXPECT_EQ(running->entries().size(), 120U) << "the list shown is never cut to what was saved";
        const auto onDisk = support::readFile(places.historyFile());
        const auto saved = onDisk ? ClipboardHistoryFile::decoded(*onDisk) : std::nullopt;
        ASSERT_TRUE(saved) << "the file on disk stays whole";
        // The 88 copies from 33 to 120 each led to a failed write, yet the file still holds the
        // last good list and the failure was told once.
        EXPECT_EQ(saved->size(), 32U);
        EXPECT_EQ(told, std::vector<std::string>{"the disk is full"});

        disk.free();
        std::size_t expected = 120;
        if (returns == SpaceReturns::beforeTheNextCopy) {
            // A save writes the complete list, so one more copy brings back the 88 missing ones as
            // well.
            copy(121);
            ++expected;
        } else {
            // No new copy comes in this case, so the flush itself has to write the list that
            // failed before.
            running->flushForTermination([] {});
            settle();
        }
        running.reset();

        // A new repository remembers nothing of the first, so its entries can come only from the
        // file.
        ClipboardHistoryRepository restarted{places, pool, main, clock};
        support::FakePasteboard nextClipboard;
        ClipboardHistoryService afterRestart{dependencies(restarted, nextClipboard, pool)};
        afterRestart.loadHistoryIfNeeded();
        settle();
        EXPECT_EQ(afterRestart.entries().size(), expected);
        // The list runs from newest to oldest, so the first copy made is at the back.
        EXPECT_EQ(afterRestart.entries().back().text, "copy 1");
    }
}

TEST_F(ClipboardHistoryServiceTests, StoredRemotePreviewSweepsUnusedOnesAndResolutionsAreForwarded) {
    service.loadHistoryIfNeeded();
    settle();
    // This entry is what makes the sweep spare kept.png; nothing in the list uses gone.png.
    copyText("https://e.org/kept.png");
    support::writeFile(locations.remotePreviewsFolder() / "kept.png", "png");
    support::writeFile(locations.remotePreviewsFolder() / "gone.png", "png");
    // Calls the hook through which the service learns that a new preview was stored, which is when
    // it sweeps out unused ones.
    previewResolver.onRemoteImageStored();
    settle();
    EXPECT_TRUE(fs::exists(locations.remotePreviewsFolder() / "kept.png"));
    EXPECT_FALSE(fs::exists(locations.remotePreviewsFolder() / "gone.png"));

    int resolved = 0;
    service.setOnWebsiteIconResolved([&] { ++resolved; });
    previewResolver.onResolved();
    EXPECT_EQ(resolved, 1);
}

TEST_F(ClipboardHistoryServiceTests, WorkFinishingAfterTheServiceIsGoneReachesNothing) {
    support::TemporaryDirectory root;
    ClipboardHistoryStorageLocations places{root.path()};
    ClipboardHistoryRepository ownRepository{places, pool, main, clock};
    support::FakePasteboard clipboard;
    HeldWorkerPool imagePool;
    int notifications = 0;
    bool flushed = false;
    {
        ClipboardHistoryService leaving{dependencies(ownRepository, clipboard, imagePool)};
        leaving.setOnHistoryChanged([&] { ++notifications; });
        leaving.setOnWebsiteIconResolved([&] { ++notifications; });
        leaving.startMonitoring();
        clipboard.copy({.imageData = support::bytes("cat")}, serviceEditor);
        leaving.captureNow(std::nullopt);
        // Leaves two things unfinished as the service goes: the picture in the held pool and the
        // flush that waits for it.
        leaving.flushForTermination([&] { flushed = true; });
    }
    // The held job, both resolver hooks and the timer in main outlive the service. Each is set off
    // here in turn and must find that it is gone, instead of reaching a destroyed object.
    imagePool.runOldest();
    previewResolver.onResolved();
    previewResolver.onRemoteImageStored();
    main.advance(ClipboardHistoryService::terminationImageWait);
    settle();

    EXPECT_EQ(notifications, 0);
    // The flush callback is dropped with the service, not called late, and neither list nor
    // picture is written.
    EXPECT_FALSE(flushed);
    EXPECT_FALSE(fs::exists(places.historyFile()));
    EXPECT_FALSE(fs::exists(places.imagesFolder()));
}
