/*
 * Fixes the saved form of the clipboard history and the rules for comparing, sorting out and
 * expiring its entries. Small builders make text, image and file entries, which the tests then
 * encode, compare by content identity or hand to the policy functions. Encoding and decoding are
 * checked against one literal text, so a change on either side that would break existing history
 * files shows up here. Decoding accepts a file as a whole or gives nothing, while unknown keys are
 * ignored.
 */
#include "ClipboardFeature/ClipboardHistoryEntry.hpp"
#include "ClipboardFeature/ClipboardHistoryEntryPolicy.hpp"
#include "ClipboardFeature/ClipboardHistoryFile.hpp"
#include "KestrovaneShared/Json/JsonDates.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace std::chrono_literals;

namespace {

// The result is dereferenced without a check, so pass only numbers that the conversion accepts.
WallTime at(double secondsSince2001) {
    return *dateFromSecondsSinceReferenceDate(secondsSince2001);
}

// The kind is left unset on purpose: such an entry resolves to text, and its saved form has no
// "kind" key.
ClipboardHistoryEntry textEntry(std::string id, std::string text, double copiedAt = 725760000) {
    return {.id = std::move(id), .text = std::move(text), .copiedAt = at(copiedAt)};
}

// The text is empty, so two of these entries can only match through their hash.
ClipboardHistoryEntry imageEntry(std::string id, std::optional<std::string> hash) {
    return {.id = std::move(id),
            .text = "",
            .copiedAt = at(725760000),
            .kind = ClipboardHistoryEntryKind::image,
            .imageHash = std::move(hash)};
}

// Text and path are set separately, so tests can tell which of the two decides identity.
ClipboardHistoryEntry fileEntry(std::string id, std::string text, std::optional<std::string> path) {
    return {.id = std::move(id),
            .text = std::move(text),
            .copiedAt = at(725760000),
            .kind = ClipboardHistoryEntryKind::file,
            .filePath = std::move(path)};
}

} // namespace

TEST(ClipboardHistoryFileTests, WritesTheGoldenFileByteForByte) {
    // The entries cover a full image with a fractional date, a text with quotes, a line break and
    // an accent, and two texts that hold bytes which are not valid UTF-8.
    const std::vector<ClipboardHistoryEntry> entries{
        {
            .id = "8C3A1D5E-0F4B-4E59-A2D7-6B1C9E0F3A24",
            .text = "https://example.com/cat.png",
            .copiedAt = at(730989000.5),
            .kind = ClipboardHistoryEntryKind::image,
            .imageFilename = "8C3A1D5E-0F4B-4E59-A2D7-6B1C9E0F3A24.png",
            .imageHash = "ab12",
            .sourceURL = "https://example.com/cat.png",
            .sourceApplicationIdentifier = "firefox.desktop",
            .sourceApplicationName = "Firefox",
            .sourceApplicationPath = "/usr/share/applications/firefox.desktop",
            .pixelWidth = 640,
            .pixelHeight = 480,
        },
        textEntry("1F0E2D3C-4B5A-4968-8776-655443322110", "caf\u00e9 \"quoted\"\n"),
        fileEntry("00000000-0000-4000-8000-000000000000", "/tmp/caf\xff", "/tmp/caf\xff"),
        textEntry("2A", "/home/al/caf\xe9-latin1.txt"),
    };
    // Keys are in alphabetical order, unset fields are left out, slashes are escaped and whole
    // dates keep their ".0". Valid UTF-8 such as "café" is written as it is. A text with the byte
    // FF cannot be stored in JSON directly, so "/tmp/caf" plus that byte becomes "%2Ftmp%2Fcaf%FF"
    // and textPercentEncoded marks it for decoding. The path needs no marker, because it is always
    // a file address, here ending in "caf%FF".
    const std::string golden =
        R"([{"copiedAt":730989000.5,"id":"8C3A1D5E-0F4B-4E59-A2D7-6B1C9E0F3A24",)"
        R"("imageFilename":"8C3A1D5E-0F4B-4E59-A2D7-6B1C9E0F3A24.png","imageHash":"ab12","kind":"image",)"
        R"("pixelHeight":480,"pixelWidth":640,"sourceApplicationBundleIdentifier":"firefox.desktop",)"
        R"("sourceApplicationName":"Firefox","sourceApplicationPath":"\/usr\/share\/applications\/firefox.desktop",)"
        R"("sourceURL":"https:\/\/example.com\/cat.png","text":"https:\/\/example.com\/cat.png"},)"
        R"({"copiedAt":725760000.0,"id":"1F0E2D3C-4B5A-4968-8776-655443322110","text":"café \"quoted\"\n"},)"
        R"({"copiedAt":725760000.0,"filePath":"file:\/\/\/tmp\/caf%FF","id":"00000000-0000-4000-8000-000000000000",)"
        R"("kind":"file","text":"%2Ftmp%2Fcaf%FF","textPercentEncoded":true},)"
        R"({"copiedAt":725760000.0,"id":"2A","text":"%2Fhome%2Fal%2Fcaf%E9-latin1.txt","textPercentEncoded":true}])";

    EXPECT_EQ(ClipboardHistoryFile::encoded(entries), golden);
    // Texts and paths that are not UTF-8 come back byte for byte.
    EXPECT_EQ(ClipboardHistoryFile::decoded(golden), entries);
    EXPECT_EQ(ClipboardHistoryFile::encoded({}), "[]");
}

TEST(ClipboardHistoryFileTests, DecodesWholeFilesOrNothing) {
    struct Case {
        const char* name;
        std::string json;
        // No value means that the whole file is refused; an empty list would be a valid history.
        std::optional<std::vector<ClipboardHistoryEntry>> expected;
    };
    const auto plain = textEntry("A", "x");
    // One bad entry refuses everything: the row with kind "url" also holds a valid entry "A", yet
    // nothing is returned. The key "sourceApplicationIdentifier" is ignored because the saved key
    // is "sourceApplicationBundleIdentifier". "100%25" stays as written since only a true marker
    // turns on percent decoding, and a marker of the wrong type is an error rather than a false.
    const std::vector<Case> cases{
        {"no kind reads as no kind", R"([{"id":"A","text":"x","copiedAt":725760000}])", std::vector{plain}},
        {"null optional reads as absent",
         R"([{"id":"A","text":"x","copiedAt":725760000,"kind":null,"imageHash":null,"pixelWidth":null}])",
         std::vector{plain}},
        {"field name as key is ignored",
         R"([{"id":"A","text":"x","copiedAt":725760000,"sourceApplicationIdentifier":"a.desktop","extra":1}])",
         std::vector{plain}},
        {"slashes read alike", R"([{"id":"A","text":"\/x\/","copiedAt":725760000}])",
         std::vector{textEntry("A", "/x/")}},
        {"a text written with its bytes replaced reads as written",
         R"([{"id":"A","text":"\/tmp\/caf\ufffd","copiedAt":725760000}])",
         std::vector{textEntry("A", "/tmp/caf\uFFFD")}},
        {"percent signs of an unmarked text stay", R"([{"id":"A","text":"100%25","copiedAt":725760000}])",
         std::vector{textEntry("A", "100%25")}},
        {"a marker that is not true or false", R"([{"id":"A","text":"x","copiedAt":1,"textPercentEncoded":"yes"}])",
         std::nullopt},
        {"unknown kind",
         R"([{"id":"A","text":"x","copiedAt":725760000},{"id":"B","text":"y","copiedAt":1,"kind":"url"}])",
         std::nullopt},
        {"missing id", R"([{"text":"x","copiedAt":725760000}])", std::nullopt},
        {"missing copiedAt", R"([{"id":"A","text":"x"}])", std::nullopt},
        {"date as text", R"([{"id":"A","text":"x","copiedAt":"2024-01-01T00:00:00Z"}])", std::nullopt},
        {"integer as text", R"([{"id":"A","text":"x","copiedAt":1,"pixelWidth":"3"}])", std::nullopt},
        {"text as number", R"([{"id":"A","text":5,"copiedAt":1}])", std::nullopt},
        {"entry not an object", R"([{"id":"A","text":"x","copiedAt":1},7])", std::nullopt},
        {"not an array", R"({"id":"A","text":"x","copiedAt":1})", std::nullopt},
        {"not JSON", "[{", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClipboardHistoryFile::decoded(c.json), c.expected) << c.name;
    }
}

TEST(ClipboardHistoryEntryTests, ContentIdentityDecidesWhatCountsAsTheSameItem) {
    struct Case {
        const char* name;
        ClipboardHistoryEntry lhs;
        ClipboardHistoryEntry rhs;
        bool same;
    };
    // The accented letter as one code point equals "e" plus a combining accent, but case and
    // trailing spaces still count. Images without a hash match nothing, not even each other. A
    // file lacking a path uses its text as the path, so "/p" equals a file at "/p" but never the
    // text "/p", because the kind is part of the identity.
    const std::vector<Case> cases{
        {"text canonically equal", textEntry("1", "caf\u00e9"), textEntry("2", "cafe\u0301"), true},
        {"text case differs", textEntry("1", "Cafe"), textEntry("2", "cafe"), false},
        {"text untrimmed", textEntry("1", "a "), textEntry("2", "a"), false},
        {"images by hash", imageEntry("1", "h"), imageEntry("2", "h"), true},
        {"images without hash", imageEntry("1", std::nullopt), imageEntry("2", std::nullopt), false},
        {"file by path", fileEntry("1", "a", "/p"), fileEntry("2", "b", "/p"), true},
        {"file without path is its text, not a text entry", fileEntry("1", "/p", std::nullopt), textEntry("2", "/p"),
         false},
        {"file without path equals file with that path", fileEntry("1", "/p", std::nullopt), fileEntry("2", "x", "/p"),
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.lhs.contentIdentity() == c.rhs.contentIdentity(), c.same) << c.name;
        // Equal identities must hash alike, or a hashed lookup would miss duplicates. Unequal ones
        // may collide, so they are not checked.
        if (c.same) {
            EXPECT_EQ(std::hash<ClipboardEntryContentIdentity>{}(c.lhs.contentIdentity()),
                      std::hash<ClipboardEntryContentIdentity>{}(c.rhs.contentIdentity()))
                << c.name;
        }
    }
    EXPECT_EQ(textEntry("1", "x").resolvedKind(), ClipboardHistoryEntryKind::text);
}

TEST(ClipboardHistoryEntryPolicyTests, PartitionsOnlyAgainstTheReferenceList) {
    const auto a = textEntry("1", "a");
    const auto aAgain = textEntry("2", "a");
    const auto b = textEntry("3", "b");

    // Both entries have the text "a", yet both are kept: the incoming list is not compared with
    // itself, so a caller that wants it free of repeats must see to that separately.
    const auto againstNothing = ClipboardHistoryEntryPolicy::partitionDuplicates({a, aAgain}, {});
    EXPECT_EQ(againstNothing.kept, (std::vector{a, aAgain}));
    EXPECT_TRUE(againstNothing.duplicates.empty());

    // Matching goes by content, not id: reference "9" marks both "1" and "2" as duplicates. Each
    // result keeps the incoming order.
    const auto againstA = ClipboardHistoryEntryPolicy::partitionDuplicates({b, a, aAgain}, {textEntry("9", "a")});
    EXPECT_EQ(againstA.kept, (std::vector{b}));
    EXPECT_EQ(againstA.duplicates, (std::vector{a, aAgain}));
}

TEST(ClipboardHistoryEntryPolicyTests, ExpiresOnlyWhatWasCopiedStrictlyBeforeTheCutoff) {
    const auto atCutoff = textEntry("1", "a", 1000);
    // One millisecond before the cutoff of 1000 is enough to expire, while the entry copied at
    // exactly 1000 stays.
    const auto before = textEntry("2", "b", 999.999);
    const auto after = textEntry("3", "c", 1001);
    const std::vector entries{after, atCutoff, before};
    EXPECT_EQ(ClipboardHistoryEntryPolicy::expiredEntries(entries, at(1000)), (std::vector{before}));
    // Without a cutoff nothing expires, however old the entries are.
    EXPECT_TRUE(ClipboardHistoryEntryPolicy::expiredEntries(entries, std::nullopt).empty());
}
