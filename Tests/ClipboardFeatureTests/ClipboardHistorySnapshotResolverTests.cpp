/*
 * Checks how clipboard entries become snapshots: which entries a query selects, and which icon,
 * image, colour and copy action each carries. A fixture connects the snapshot resolver to a real
 * preview resolver, whose network side is a fake that holds each request until a test answers it.
 * Application lookups are small lambdas with fixed answers, so expected paths do not depend on the
 * machine. Previews arrive asynchronously: a test queries once to start the request, settles,
 * answers, settles again, and then queries anew to see the result.
 */
#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "ClipboardFeature/ClipboardHistorySnapshotResolver.hpp"
#include "ClipboardFeature/ClipboardPreviewResolver.hpp"
#include "ClipboardPreviewSourcesFake.hpp"
#include "KestrovaneShared/Text/SHA256Digest.hpp"
#include "Support/Clipboard/ClipboardHistoryStorage.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrovane;
namespace fs = std::filesystem;
namespace support = kestrovane::test;
using Kind = ClipboardHistoryEntryKind;

namespace {

// The one identifier that the fixture's application lookup resolves; it leads to the entry path
// below, and other identifiers yield nothing.
const std::string editorID = "org.gnome.TextEditor.desktop";
const std::string editorEntry = "/usr/share/applications/org.gnome.TextEditor.desktop";
const std::string browserEntry = "/usr/share/applications/firefox-esr.desktop";

ClipboardHistoryEntry textEntry(std::string text) {
    // Braced initialisers are evaluated in order, so the id copies the text before the next line
    // moves it away. The entry for "hello" therefore gets the id "T-hello", which the query tests
    // compare against.
    return {.id = "T-" + text,
            .text = std::move(text),
            .kind = Kind::text,
            .sourceApplicationIdentifier = editorID,
            .sourceApplicationName = "Text Editor"};
}

// Passing no filename builds an image entry whose picture cannot be located. The page address
// supplies the word "sunset" that one of the queries looks for.
ClipboardHistoryEntry imageEntry(std::optional<std::string> filename) {
    return {.id = "IMG",
            .text = "Image",
            .kind = Kind::image,
            .imageFilename = std::move(filename),
            .sourceURL = "https://photos.example.org/sunset",
            .pixelWidth = 800,
            .pixelHeight = 600};
}

// Has no source application, so a search for "editor" must pass over it.
ClipboardHistoryEntry fileEntry() {
    return {.id = "FILE", .text = "q3.pdf", .kind = Kind::file, .filePath = "/home/ana/Reports/q3.pdf"};
}

class ClipboardHistorySnapshotResolverTests : public ::testing::Test, protected support::ClipboardHistoryStorage {
protected:
    // Rebuilds the expected location from the digest of the image's address, so a test can name
    // the file without asking the resolver for it.
    [[nodiscard]] std::string previewPath(const std::string& imageURL) const {
        return (locations.remotePreviewsFolder() / sha256PNGFilename(imageURL)).string();
    }

    // Reduces the snapshots to ids in the order returned, so a comparison checks order as well as
    // membership. It reads the fixture's entries at call time, which lets a test alter them
    // between two queries.
    std::vector<std::string> matchingIDs(std::string_view query, std::size_t limit) {
        std::vector<std::string> ids;
        for (const auto& item : resolver.snapshots(entries, query, limit)) {
            ids.push_back(item.entry.id);
        }
        return ids;
    }

    // Declared ahead of the preview resolver because members are initialised in declaration order
    // and the resolver's dependencies are built from this object.
    support::HeldPreviewSources sources;
    // Looks at the real file system, so a preview counts as present once its file has been written
    // to the fixture's folder.
    ClipboardPreviewResolver previews{{
        .remoteImagePreviewsDirectory = locations.remotePreviewsFolder(),
        .persistence = repository,
        .sources = sources.sources(),
        .fileExists = [](const std::string& path) { return fs::exists(path); },
        .pool = pool,
        .main = main,
    }};
    // The resolver's lambda captures the fixture and reads this flag when called, so a test can
    // flip it without building a new resolver.
    bool showsSourceIcons = true;
    // Existence here is faked separately from the preview resolver's check: a single path under
    // /opt/tools exists, and any web address opens with the browser entry.
    ClipboardHistorySnapshotResolver resolver{{
        .previewResolver = previews,
        .workspace = {
            .applicationPath =
                [](const std::string& id) { return id == editorID ? std::optional(editorEntry) : std::nullopt; },
            .applicationPathToOpen = [](const URL&) { return std::optional(browserEntry); },
            .fileExists = [](const std::string& path) { return path == "/opt/tools/notes.desktop"; },
        },
        .imagesDirectory = locations.imagesFolder(),
        .capturesSourceApplicationIcons = [this] { return showsSourceIcons; },
    }};
    // The order matters: an empty query is expected to return these in the same sequence, and a
    // limit keeps the first matches.
    std::vector<ClipboardHistoryEntry> entries{textEntry("Café Crème recipe"), imageEntry("A.png"), fileEntry(),
                                               textEntry("hello world")};
};

} // namespace

TEST_F(ClipboardHistorySnapshotResolverTests, QueriesMatchEveryFoldedWordUpToTheLimit) {
    struct Case {
        std::string query;
        std::size_t limit;
        std::vector<std::string> ids;
    };
    // All words must match, in any order and ignoring case, accents and extra spaces: "CREME
    // Cafe" finds "Café Crème recipe", while "hello moon" finds nothing because "moon" is missing.
    // A blank query matches like an empty one, and a limit of 0 returns nothing even for a word
    // that matches. "foto" and "imagen" appear in no field of the image entry, so those words have
    // to come from its kind.
    const std::vector<Case> cases{
        {"", 10, {"T-Café Crème recipe", "IMG", "FILE", "T-hello world"}},
        {" \t ", 2, {"T-Café Crème recipe", "IMG"}},
        {"hello", 0, {}},
        {"CREME  Cafe", 10, {"T-Café Crème recipe"}},
        {"foto", 10, {"IMG"}},
        {"imagen sunset", 10, {"IMG"}},
        {"reports/q3", 10, {"FILE"}},
        {"editor", 10, {"T-Café Crème recipe", "T-hello world"}},
        {"editor", 1, {"T-Café Crème recipe"}},
        {"hello moon", 10, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchingIDs(c.query, c.limit), c.ids) << "query '" << c.query << "' limit " << c.limit;
    }
}

// Covers the state before any download is answered, so the remote addresses seen here are ones the
// resolver can name at once.
TEST_F(ClipboardHistorySnapshotResolverTests, EachKindGetsItsIconsDetailImageAndCopy) {
    const auto images = locations.imagesFolder();
    struct Case {
        std::string name;
        ClipboardHistoryEntry entry;
        std::optional<std::string> localPreviewPath;
        std::optional<std::string> remotePreviewURL;
        std::optional<std::string> detailImagePath;
        ClipboardSelectionIntent intent;
    };
    // The page row expects the browser's icon even though its source application is the editor,
    // with the site's favicon as the remote icon. The image link expects no icon at all while its
    // picture is outstanding. An image without a filename falls back to copying its text, "Image".
    // The file row keeps its path although the workspace lookup reports that path as nonexistent.
    const std::vector<Case> cases{
        {"stored image", imageEntry("A.png"), (images / "A.png").string(), std::nullopt, (images / "A.png").string(),
         ClipboardSelectionIntents::CopyImage{(images / "A.png").string()}},
        {"image without its file", imageEntry(std::nullopt), std::nullopt, std::nullopt, std::nullopt,
         ClipboardSelectionIntents::CopyText{"Image"}},
        {"file", fileEntry(), "/home/ana/Reports/q3.pdf", std::nullopt, std::nullopt,
         ClipboardSelectionIntents::CopyFile{"/home/ana/Reports/q3.pdf"}},
        {"image link not yet stored", textEntry("https://cdn.example.com/cat.png"), std::nullopt, std::nullopt,
         std::nullopt, ClipboardSelectionIntents::CopyText{"https://cdn.example.com/cat.png"}},
        {"page without a thumbnail", textEntry("https://example.com/doc.pdf"), browserEntry,
         "https://example.com/favicon.ico", std::nullopt,
         ClipboardSelectionIntents::CopyText{"https://example.com/doc.pdf"}},
        {"plain text", textEntry("hello"), editorEntry, std::nullopt, std::nullopt,
         ClipboardSelectionIntents::CopyText{"hello"}},
    };
    for (const auto& c : cases) {
        const auto item = resolver.snapshot(c.entry);
        EXPECT_EQ(item.preview.localPreviewPath, c.localPreviewPath) << c.name;
        EXPECT_EQ(item.preview.remotePreviewURL, c.remotePreviewURL) << c.name;
        EXPECT_EQ(item.preview.detailImagePath, c.detailImagePath) << c.name;
        EXPECT_EQ(item.intent, c.intent) << c.name;
    }
}

// The upper-case "JPG" shows that the extension is compared without regard to case, while the
// address itself keeps its spelling.
TEST_F(ClipboardHistorySnapshotResolverTests, OnlyImageExtensionsMakeImageURLsAndOnlyOtherLinksGetPreviews) {
    const auto image = resolver.snapshot(textEntry("https://cdn.example.com/cat.JPG"));
    EXPECT_EQ(image.preview.imageURL, "https://cdn.example.com/cat.JPG");
    EXPECT_EQ(image.preview.parsedURL, "https://cdn.example.com/cat.JPG");

    const auto document = resolver.snapshot(textEntry("https://example.com/doc.pdf"));
    EXPECT_EQ(document.preview.imageURL, std::nullopt);
    EXPECT_EQ(document.preview.parsedURL, "https://example.com/doc.pdf");
    // Requests reach the fake once queued work has run. Both links were resolved by now, so a
    // single held request proves that the image link asked for no page preview.
    settle();
    ASSERT_EQ(sources.linkPreviews.size(), 1U);
    EXPECT_EQ(sources.linkPreviews.front().url, "https://example.com/doc.pdf");
}

TEST_F(ClipboardHistorySnapshotResolverTests, ColoursAreReadFromPlainTextOnly) {
    const auto colour = resolver.snapshot(textEntry("#FF6600"));
    // Stops the test here if no colour was found, since the next line dereferences it.
    ASSERT_TRUE(colour.color);
    EXPECT_EQ(colour.color->canonicalHex, "#FF6600");
    // The same hex digits as a fragment of a link must not be taken for a colour.
    EXPECT_EQ(resolver.snapshot(textEntry("https://example.com/#ff6600")).color, std::nullopt);
    EXPECT_EQ(resolver.snapshot(fileEntry()).color, std::nullopt);
}

TEST_F(ClipboardHistorySnapshotResolverTests, SourceApplicationIconsFollowThePreference) {
    auto fromPath = textEntry("notes");
    // This identifier is unknown to the lookup, which forces the resolver to fall back on the
    // entry's recorded path. That path is used when it exists and otherwise gives no icon, as the
    // second path shows.
    fromPath.sourceApplicationIdentifier = "gone.desktop";
    fromPath.sourceApplicationPath = "/opt/tools/notes.desktop";
    EXPECT_EQ(resolver.snapshot(fromPath).preview.localPreviewPath, "/opt/tools/notes.desktop");
    fromPath.sourceApplicationPath = "/opt/tools/missing.desktop";
    EXPECT_EQ(resolver.snapshot(fromPath).preview.localPreviewPath, std::nullopt);

    // With the preference off, even the editor's identifier, which does resolve, must give no
    // icon.
    showsSourceIcons = false;
    EXPECT_EQ(resolver.snapshot(textEntry("hello")).preview.localPreviewPath, std::nullopt);
}

TEST_F(ClipboardHistorySnapshotResolverTests, AStoredPicturePreviewShowsFromTheNextQuery) {
    const std::vector<ClipboardHistoryEntry> link{textEntry("https://cdn.example.com/cat.png")};
    EXPECT_EQ(resolver.snapshots(link, "", 80).at(0).preview.localPreviewPath, std::nullopt);
    settle();
    // The first settle brought the request to the fake; the one after this answer lets the picture
    // be written and recorded before the second query.
    support::HeldPreviewSources::answer(sources.images,
                                        std::optional(ClipboardRemoteImagePreviewPayload{{1, 2, 3}, 320, 200}));
    settle();

    const auto item = resolver.snapshots(link, "", 80).at(0);
    const auto path = previewPath("https://cdn.example.com/cat.png");
    // Once stored, the same file serves as both icon and detail image, and the sizes are those of
    // the answer, 320 by 200.
    EXPECT_EQ(item.preview.localPreviewPath, path);
    EXPECT_EQ(item.preview.detailImagePath, path);
    EXPECT_EQ(item.preview.remotePreviewURL, std::nullopt);
    EXPECT_EQ(item.preview.previewPixelWidth, 320);
    EXPECT_EQ(item.preview.previewPixelHeight, 200);
}

TEST_F(ClipboardHistorySnapshotResolverTests, APageThumbnailIsTheRemoteIconUntilItIsStored) {
    const auto page = textEntry("https://news.example.com/story");
    EXPECT_EQ(resolver.snapshot(page).preview.linkTitle, std::nullopt);
    settle();
    support::HeldPreviewSources::answer(
        sources.linkPreviews,
        std::optional(ClipboardWebsiteLinkPreview{"Story", *URL::parsed("https://news.example.com/t.jpg")}));
    // Runs the main queue alone, so the link preview is delivered but its thumbnail is not yet
    // stored. This is the moment at which the remote address must stand in as the icon.
    main.runUntilIdle();

    const auto waiting = resolver.snapshot(page);
    EXPECT_EQ(waiting.preview.linkTitle, "Story");
    EXPECT_EQ(waiting.preview.localPreviewPath, std::nullopt);
    EXPECT_EQ(waiting.preview.remotePreviewURL, "https://news.example.com/t.jpg");

    settle();
    support::HeldPreviewSources::answer(sources.images, std::optional(ClipboardRemoteImagePreviewPayload{{1}, 10, 10}));
    settle();
    const auto stored = resolver.snapshot(page);
    EXPECT_EQ(stored.preview.localPreviewPath, previewPath("https://news.example.com/t.jpg"));
    EXPECT_EQ(stored.preview.remotePreviewURL, std::nullopt);
    // The thumbnail was answered as 10 by 10, but those sizes belong to the page's picture and are
    // not reported for the page link itself.
    EXPECT_EQ(stored.preview.previewPixelWidth, std::nullopt);
}

// The first query gives the resolver a chance to remember search text for each entry. The id stays
// the same when the name changes, so text remembered by id alone would still match "editor". The
// identifier still contains "TextEditor" too, so the last expectation also shows that it does not
// count as a match.
TEST_F(ClipboardHistorySnapshotResolverTests, AChangedEntryIsMatchedByWhatItSaysNow) {
    EXPECT_EQ(matchingIDs("editor", 10).size(), 2U);
    entries.back().sourceApplicationName = "Terminal";
    EXPECT_EQ(matchingIDs("terminal", 10), std::vector<std::string>{"T-hello world"});
    EXPECT_EQ(matchingIDs("editor", 10), std::vector<std::string>{"T-Café Crème recipe"});
}
