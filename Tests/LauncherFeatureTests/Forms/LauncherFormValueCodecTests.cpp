/*
 * Checks how form fields turn their stored text into values and back: tag sets and file lists as
 * JSON arrays, checkboxes as words, dates as ISO 8601 text, and single choices as option values.
 * Text that cannot be read falls back to an empty set, the current time or the first option
 * instead of raising an error. Tags are written sorted, while chosen files keep their order.
 */
#include "LauncherFeature/Forms/LauncherFormValueCodec.hpp"

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneShared/Json/JsonDates.hpp"
#include "Support/ScopedEnvironment.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::LauncherFormValueCodec;
using kestrovane::test::ScopedEnvironment;

namespace {

const std::vector<CommandFormOption> tagOptions = {{"A", "a"}, {"B", "b"}, {"C", "c"}};

// A valid array of strings whose JSON text is longer than the launcher stores.
std::string oversizedList() {
    // The brackets and quotes add four characters, so the text is 65540 bytes long and still
    // parses as JSON; its size alone is what gets it refused.
    return R"([")" + std::string(65536, 'x') + R"("])";
}

TEST(LauncherFormValueCodecTests, DecodesOnlyArraysOfStringsWithinTheSizeLimit) {
    struct Case {
        std::string value;
        std::vector<std::string> expected;
    };
    // One element of the wrong type empties the whole result: ["a",1] does not yield "a". Repeated
    // values collapse and come back sorted.
    const std::vector<Case> cases = {
        {"", {}},
        {"[]", {}},
        {"[1,2]", {}},
        {R"(["a",1])", {}},
        {R"("a")", {}},
        {"not json", {}},
        {oversizedList(), {}},
        {R"(["b","a","b"])", {"a", "b"}},
        // Canonically equivalent strings count once.
        {"[\"e\xCC\x81\",\"\xC3\xA9\"]", {"e\xCC\x81"}},
    };
    for (const auto& c : cases) {
        // The value is cut to 40 characters so that a failing oversized case does not flood the
        // test output.
        EXPECT_EQ(decodedValueSet(c.value).sortedValues(), c.expected) << c.value.substr(0, 40);
    }
}

TEST(LauncherFormValueCodecTests, WritesCompactArraysWithEscapedSlashes) {
    EXPECT_EQ(writeValueList({}), "[]");
    EXPECT_EQ(writeValueList({"/x/b.txt", "a \"q\""}), R"(["\/x\/b.txt","a \"q\""])");
    // One string that is not valid UTF-8 fails the whole list; the good entry is not written
    // without it.
    EXPECT_EQ(writeValueList({"ok", "bad\xFF"}), std::nullopt);
}

TEST(LauncherFormValueCodecTests, TogglingTagsWritesTheSortedSetAndKeepsUnknownValues) {
    struct Case {
        std::string value;
        std::string option;
        bool isOn;
        std::string expected;
    };
    // The toggle is given no option list, so a value such as "zz" that matches no option survives
    // the rewrite.
    const std::vector<Case> cases = {
        {R"(["c","a"])", "b", true, R"(["a","b","c"])"},
        {R"(["c","a"])", "a", false, R"(["c"])"},
        {R"(["zz","a"])", "b", true, R"(["a","b","zz"])"},
        {"", "b", true, R"(["b"])"},
        {"a", "c", true, R"(["c"])"}, // a first option's value as default is no list
        // Every capital sorts before every small letter.
        {R"(["b"])", "Z", true, R"(["Z","b"])"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toggledTag(c.value, c.option, c.isOn), c.expected) << c.value << " " << c.option;
    }
}

TEST(LauncherFormValueCodecTests, SummarisesSelectedTagsInOptionOrder) {
    struct Case {
        std::string value;
        std::string expected;
    };
    // The summary shows titles, not stored values, and follows the options, so ["c","a"] reads "A,
    // C". Values without an option are left out, and when none remain the prompt is shown.
    const std::vector<Case> cases = {
        {R"(["c","a"])", "A, C"},
        {R"(["zz"])", "Select…"},
        {"[]", "Select…"},
        {"garbage", "Select…"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tagsSummaryText(c.value, tagOptions), c.expected) << c.value;
    }
    EXPECT_TRUE(isTagOn(R"(["c","a"])", "c"));
    EXPECT_FALSE(isTagOn(R"(["c","a"])", "b"));
}

TEST(LauncherFormValueCodecTests, NamesChosenFilesSortedAndOffersClearOnlyForAList) {
    struct Case {
        std::string value;
        std::string names;
        bool offersClear;
    };
    const std::vector<Case> cases = {
        {R"(["\/x\/b.txt","/y/a.txt"])", "a.txt, b.txt", true},
        {R"(["/docs/"])", "docs", true},
        {std::string(clearedFilesValue), "", false},
        {"invalid", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileNamesText(c.value), c.names) << c.value;
        EXPECT_EQ(offersClearFiles(c.value), c.offersClear) << c.value;
    }
}

// The result is either the list's text or an UnusableFile. One bad name refuses the whole choice,
// even with a good file before it, and the message shows the bad byte as U+FFFD so that it is
// itself valid UTF-8.
TEST(LauncherFormValueCodecTests, ChosenFilesKeepTheChoosersOrderAndRefuseNamesThatAreNotUTF8) {
    EXPECT_EQ(std::get<std::string>(chosenFilesValue({"/y/b.txt", "/x/a.txt"})), R"(["\/y\/b.txt","\/x\/a.txt"])");
    const auto refused = chosenFilesValue({"/ok.txt", "/tmp/caf\xE9.txt"});
    ASSERT_TRUE(std::holds_alternative<UnusableFile>(refused));
    EXPECT_EQ(std::get<UnusableFile>(refused).message,
              "“caf\xEF\xBF\xBD.txt” cannot be used: its name is not valid UTF-8. Rename it and choose again.");
}

TEST(LauncherFormValueCodecTests, CheckboxIsOnOnlyForTheExactWord) {
    EXPECT_TRUE(isCheckboxOn("true"));
    for (const auto* value : {"TRUE", "True", "", "1", "false"}) {
        EXPECT_FALSE(isCheckboxOn(value)) << value;
    }
    EXPECT_EQ(checkboxValue(true), "true");
    EXPECT_EQ(checkboxValue(false), "false");
}

TEST(LauncherFormValueCodecTests, DatesReadTheFullFormADateAloneAtNoonUTCAndAnythingElseAsNow) {
    // A fixed current time makes the fallback cases predictable.
    const auto now = *dateFromIso8601("2026-12-14T01:02:03Z");
    struct Case {
        std::string value;
        std::string expected;
        bool hasDate = true;
    };
    const std::vector<Case> cases = {
        {"2026-03-04T05:06:07Z", "2026-03-04T05:06:07Z"},
        {"2026-03-04T05:06:07+02:00", "2026-03-04T03:06:07Z"},
        {"2026-03-04", "2026-03-04T12:00:00Z"},
        {"not a date", "2026-12-14T01:02:03Z"},
        {"", "2026-12-14T01:02:03Z", false},
    };
    // Zones behind and ahead of UTC must give the same text, so neither parsing nor writing may
    // depend on the local zone. An offset in the value is still applied: 05:06:07+02:00 becomes
    // 03:06:07Z.
    for (const auto* zone : {"UTC", "America/Argentina/Buenos_Aires", "Asia/Kathmandu"}) {
        ScopedEnvironment timeZone("TZ", zone);
        for (const auto& c : cases) {
            EXPECT_EQ(dateValue(dateSelection(c.value, now)), c.expected) << zone << " " << c.value;
            // Unreadable text still counts as having a date although it reads as now; the empty
            // value does not.
            EXPECT_EQ(hasDate(c.value), c.hasDate) << c.value;
        }
    }
}

TEST(LauncherFormValueCodecTests, SelectsTheCanonicallyEqualOptionElseTheFirst) {
    // The option holds é as one code point and the lookup below spells it as e with a combining
    // accent, so a plain byte comparison would miss it and fall back to "One".
    const std::vector<CommandFormOption> options = {{"One", "1"}, {"Café", "caf\xC3\xA9"}};
    EXPECT_EQ(selectedOption("caf"
                             "e\xCC\x81",
                             options)
                  ->title,
              "Café");
    EXPECT_EQ(selectedOption("missing", options)->title, "One");
    EXPECT_EQ(selectedOption("1", {}), std::nullopt);
}

} // namespace
