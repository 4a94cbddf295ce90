/*
 * Checks the JSON record of an installed extension in both directions: the exact bytes written,
 * which keys may be missing when reading, how dates are treated, and which input is refused. Most
 * cases start from the full sample, change one thing and pass it through the encoder or decoder.
 */
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "StoreRecordSamples.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

const std::filesystem::path goldenFile =
    std::filesystem::path(KESTROVANE_FIXTURES_DIR) / "store" / "raycast-import.json";

} // namespace

// The file's bytes are fixed: sorted keys at every level, two-space indentation,
// unescaped slashes, whole-second UTC dates.
TEST(StoreInstalledExtension, WritesTheGoldenFileAndReadsItBack) {
    const auto golden = readFile(goldenFile);
    // Stops the test here if the file could not be read, because the lines below dereference the
    // result.
    ASSERT_TRUE(golden);
    EXPECT_EQ(encodedStoreInstalledExtension(fullExtension()), *golden);
    EXPECT_EQ(decodedStoreInstalledExtensionFile(*golden), fullExtension());
}

TEST(StoreInstalledExtension, AbsentAuthorAndIconAreLeftOut) {
    auto extension = fullExtension();
    extension.author.reset();
    extension.iconPath.reset();
    const auto text = encodedStoreInstalledExtension(extension);
    const auto keys = keysOf(parsed(text));
    EXPECT_FALSE(keys.contains("author"));
    EXPECT_FALSE(keys.contains("iconPath"));
    EXPECT_EQ(decodedStoreInstalledExtensionFile(text), extension);
}

// Null is accepted for the optional author but not for the required dependencies. The date with an
// offset passes since 07:06:07+02:00 is the same instant as 05:06:07Z, the sample's import date.
// Unknown keys are read over and are gone once the record is written again.
TEST(StoreInstalledExtension, ReadingNeedsEveryRequiredKeyAndDropsUnknownOnes) {
    const auto written = parsed(encodedStoreInstalledExtension(fullExtension()));
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        bool decodes;
    } cases[] = {
        {"extra key from a later version",
         [](auto& o) {
             o["futureField"] = {{"a", 1}};
         },
         true},
        {"null author", [](auto& o) { o["author"] = nullptr; }, true},
        {"no dependencies", [](auto& o) { o.erase("dependencies"); }, false},
        {"null dependencies", [](auto& o) { o["dependencies"] = nullptr; }, false},
        {"date with an offset", [](auto& o) { o["importedAt"] = "2026-03-04T07:06:07+02:00"; }, true},
        {"date that is not ISO-8601", [](auto& o) { o["importedAt"] = "4 March 2026"; }, false},
        {"date as a number", [](auto& o) { o["importedAt"] = 794293567; }, false},
        {"date with a fraction of a second", [](auto& o) { o["importedAt"] = "2026-03-04T05:06:07.250Z"; }, false},
        {"command without analysis", [](auto& o) { o["commands"][0].erase("analysis"); }, false},
        {"compatibility as an array", [](auto& o) { o["compatibility"] = nlohmann::json::array(); }, false},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one change does not carry over into the next.
        auto object = written;
        c.change(object);
        if (!c.decodes) {
            EXPECT_THROW((void)decodedStoreInstalledExtensionFile(object.dump()), JsonDecodingError) << c.name;
            continue;
        }
        const auto decoded = decodedStoreInstalledExtensionFile(object.dump());
        EXPECT_EQ(decoded.importedAt, sampleImportDate) << c.name;
        const auto rewritten = parsed(encodedStoreInstalledExtension(decoded));
        EXPECT_FALSE(rewritten.contains("futureField")) << c.name;
        // contains() has to come first: the object is const, and operator[] on a const JSON object
        // must not be given a missing key.
        EXPECT_FALSE(rewritten.contains("author") && rewritten["author"].is_null()) << c.name;
    }
}

// The fraction is cut off, not rounded: 05:06:07.750 is written as 05:06:07. The reader refuses
// fractions of a second, so writing one would give a file that cannot be read back.
TEST(StoreInstalledExtension, DatesAreWrittenInWholeSeconds) {
    auto extension = fullExtension();
    extension.importedAt += std::chrono::milliseconds(750);
    const auto text = encodedStoreInstalledExtension(extension);
    EXPECT_NE(text.find("\"importedAt\" : \"2026-03-04T05:06:07Z\""), std::string::npos) << text;
    EXPECT_EQ(decodedStoreInstalledExtensionFile(text).importedAt, sampleImportDate);
}

// The lone byte E9 is not valid UTF-8. The message shows U+FFFD in its place, so the error text
// itself stays displayable and still tells the user which path to rename.
TEST(StoreInstalledExtension, APathThatIsNotUTF8IsRefusedByName) {
    auto extension = fullExtension();
    extension.commands[0].analysis.entrypoint = "/src/caf\xe9/index.ts";
    try {
        (void)encodedStoreInstalledExtension(extension);
        // Reached only when the encoder did not throw.
        FAIL() << "written";
    } catch (const StoreRecordEncodingError& error) {
        EXPECT_EQ(std::string(error.what()), "The path \"/src/caf\uFFFD/index.ts\" is not valid UTF-8, so "
                                             "raycast-import.json cannot record it. Rename it and import the "
                                             "extension again.");
    }
}

// "[]" and "null" are valid JSON but not objects, and the last text is an object without most of
// its required keys. They end in the same error as text that cannot be parsed.
TEST(StoreInstalledExtension, TextThatIsNotJSONDoesNotDecode) {
    for (const char* text : {"", "[]", "{", "null", "{\"id\":\"x\"}"}) {
        EXPECT_THROW((void)decodedStoreInstalledExtensionFile(std::string_view(text)), JsonDecodingError) << text;
    }
}
