/*
 * Checks how stored extension records turn from JSON into values and back. The decoding tests
 * build a table of JSON texts with the value expected from each, then hand it to one shared helper
 * together with the decoder and encoder of that record type. The helper checks rejection,
 * equality, hashing and the round trip, so a new case is normally just a new row. Two further
 * tests look at the encoder's key set and at list order. Expected commands start from a shared
 * sample builder, whose texts must match the literals written here.
 */
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "StoreRecordSamples.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// One stored object and what reading it must give: the value, or none when the
// whole record fails.
template <typename T> struct Case {
    // Shown by the scoped trace, since every row fails at the same lines of the helper.
    const char* name;
    std::string json;
    std::optional<T> expected;
};

// Decoder and encoder come in as plain function pointers, so one body serves all record types.
// Naming T at the call fixes the encoder's parameter type, which picks the right overload of
// encodedJson.
template <typename T>
void expectDecoding(const std::vector<Case<T>>& cases, T (*decode)(const nlohmann::json&),
                    nlohmann::json (*encode)(const T&)) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A typo in a row's text cannot pass as an expected rejection: parsed reports broken JSON
        // as a failure of its own before the decoder sees the value.
        const auto object = parsed(c.json);
        if (!c.expected) {
            // The exception type matters: an error of the JSON library that escapes the decoder
            // unconverted fails the row as well.
            EXPECT_THROW((void)decode(object), JsonDecodingError);
            continue;
        }
        // An unexpected throw here leaves the helper, so the remaining rows of the table do not
        // run.
        const auto decoded = decode(object);
        EXPECT_EQ(decoded, *c.expected);
        // Equal values must hash alike, which a hash covering a field that equality ignores could
        // break.
        EXPECT_EQ(std::hash<T>{}(decoded), std::hash<T>{}(*c.expected));
        // Written again: the same value, with neither nulls nor the keys it does not know.
        EXPECT_EQ(decode(encode(decoded)), decoded);
        const auto written = encode(decoded);
        // Looks at the top-level members only. An unknown key inside a nested object, such as the
        // "extra" in an argument's option, is not searched for here.
        for (const auto& [key, value] : written.items()) {
            EXPECT_FALSE(value.is_null()) << key;
            EXPECT_NE(key, "extra") << "unknown keys are dropped";
        }
    }
}

// The record that the JSON rows below spell out. Passing no options leaves the field absent, while
// an empty vector makes it present and empty, and the two must not compare equal.
StoreExtensionPreference preference(std::optional<std::vector<StoreExtensionArgumentOption>> options = std::nullopt) {
    return {.name = "n", .title = "T", .type = "textfield", .required = true, .options = std::move(options)};
}

} // namespace

TEST(StoreRecordDecoding, PreferencesTakeMissingOrNullOptionalsAsAbsentAndNeedEveryRequiredKey) {
    // Null is accepted for the optional label but not for the required title. Values are not
    // converted, so "true" as text is no boolean, and one option lacking its value rejects the
    // whole preference.
    const std::vector<Case<StoreExtensionPreference>> cases = {
        {"required keys only", R"({"name":"n","title":"T","type":"textfield","required":true})", preference()},
        {"null label and extra key",
         R"({"name":"n","title":"T","type":"textfield","required":true,"label":null,"extra":1})", preference()},
        {"empty options stay present", R"({"name":"n","title":"T","type":"textfield","required":true,"options":[]})",
         preference(std::vector<StoreExtensionArgumentOption>{})},
        {"required as a string", R"({"name":"n","title":"T","type":"textfield","required":"true"})", std::nullopt},
        {"no type", R"({"name":"n","title":"T","required":true})", std::nullopt},
        {"null title", R"({"name":"n","title":null,"type":"textfield","required":true})", std::nullopt},
        {"option without value",
         R"({"name":"n","title":"T","type":"dropdown","required":true,"options":[{"title":"A"}]})", std::nullopt},
    };
    expectDecoding<StoreExtensionPreference>(cases, decodedStoreExtensionPreference, encodedJson);
}

TEST(StoreRecordDecoding, ArgumentsNeedTheirOptionsArray) {
    const StoreExtensionArgument plain{.name = "q", .title = "Query", .type = "text", .required = false};
    auto withOption = plain;
    // Positional: the title comes first, then the value, as in the row with one option.
    withOption.options = {{"Alpha", "a"}};
    // Unlike a preference's options, this list is required: [] gives an empty list, while a
    // missing key or null is an error.
    const std::vector<Case<StoreExtensionArgument>> cases = {
        {"empty options", R"({"name":"q","title":"Query","type":"text","required":false,"options":[]})", plain},
        {"one option and extra key",
         R"({"name":"q","title":"Query","type":"text","required":false,"options":[{"title":"Alpha","value":"a","extra":0}]})",
         withOption},
        {"no options", R"({"name":"q","title":"Query","type":"text","required":false})", std::nullopt},
        {"null options", R"({"name":"q","title":"Query","type":"text","required":false,"options":null})", std::nullopt},
    };
    expectDecoding<StoreExtensionArgument>(cases, decodedStoreExtensionArgument, encodedJson);
}

TEST(StoreRecordDecoding, CommandsKeepAnEmptyArgumentListApartFromNone) {
    const auto base = minimalCommand();
    auto emptyArguments = base;
    emptyArguments.arguments = std::vector<StoreExtensionArgument>{};
    // Stays an unchanged copy, because the base command has no entry point to begin with; null
    // must read the same as a missing key.
    auto noEntrypoint = base;
    // A bare member without a trailing comma, so it has to be the last one passed to the lambda
    // below.
    const char* analysis =
        R"("analysis":{"nativeSurface":"Unknown","providerUIComponents":[],"providerActions":[],"requiredAdapters":[],"blockers":[]})";
    // Wraps the members under test in the fixed ones. The name, title, description and mode must
    // equal those set by minimalCommand, or the rows that expect the base command fail.
    const auto command = [](const std::string& members) {
        return R"({"name":"search","title":"Search","description":"Searches things","mode":"view",)" + members + "}";
    };
    // Optional does not mean lenient: a null nativeRuntime counts as absent, but one that is
    // present without its status rejects the whole command. The same holds for a staticAction
    // without a summary, two levels down.
    const std::vector<Case<StoreExtensionCommand>> cases = {
        {"required keys only", command(std::string(R"("keywords":[],"preferences":[],)") + analysis), base},
        {"arguments: []", command(std::string(R"("keywords":[],"preferences":[],"arguments":[],)") + analysis),
         emptyArguments},
        {"nulls for optionals",
         command(std::string(R"("keywords":[],"preferences":[],"subtitle":null,"nativeRuntime":null,)") + analysis),
         base},
        {"no keywords", command(std::string(R"("preferences":[],)") + analysis), std::nullopt},
        {"no preferences", command(std::string(R"("keywords":[],)") + analysis), std::nullopt},
        {"no analysis", command(R"("keywords":[],"preferences":[])"), std::nullopt},
        {"keywords as a string", command(std::string(R"("keywords":"a","preferences":[],)") + analysis), std::nullopt},
        {"analysis without blockers",
         command(
             R"("keywords":[],"preferences":[],"analysis":{"nativeSurface":"Unknown","providerUIComponents":[],"providerActions":[],"requiredAdapters":[]})"),
         std::nullopt},
        {"analysis with a null entry point",
         command(
             R"("keywords":[],"preferences":[],"analysis":{"entrypoint":null,"nativeSurface":"Unknown","providerUIComponents":[],"providerActions":[],"requiredAdapters":[],"blockers":[]})"),
         noEntrypoint},
        {"runtime without status",
         command(
             std::string(
                 R"("keywords":[],"preferences":[],"nativeRuntime":{"runtimeID":"r","runtimeName":"R","summary":"s"},)") +
             analysis),
         std::nullopt},
        {"static action without summary",
         command(
             R"("keywords":[],"preferences":[],"analysis":{"nativeSurface":"Unknown","providerUIComponents":[],"providerActions":[],"requiredAdapters":[],"blockers":[],"staticAction":{"kind":"beep","target":""}})"),
         std::nullopt},
    };
    // Runs the accepted rows through the encoder too, so an empty argument list has to survive
    // being written and must not come back as absent.
    expectDecoding<StoreExtensionCommand>(cases, decodedStoreExtensionCommand, encodedJson);
    // Proves that the rows above can tell the two apart. If equality ignored the arguments, both
    // would pass whatever the decoder made of [].
    EXPECT_NE(base, emptyArguments);
}

TEST(StoreRecordDecoding, CompatibilityReportsKeepAnEmptyCommandListApartFromNone) {
    // The lists not named here stay empty and the optional fields absent, matching the row with
    // the required keys only.
    const StoreExtensionCompatibilityReport ready{.status = "manifest-ready", .summary = "Ready."};
    auto emptyCovered = ready;
    emptyCovered.nativeRuntimeCommandIDs = std::vector<std::string>{};
    // Null means absent for the optional command list but is an error for the required blockers. A
    // list holding the number 1 is rejected rather than turned into text.
    const std::vector<Case<StoreExtensionCompatibilityReport>> cases = {
        {"required keys only",
         R"({"status":"manifest-ready","summary":"Ready.","nativeUISurfaces":[],"requiredAdapters":[],"blockers":[]})",
         ready},
        {"null command list",
         R"({"status":"manifest-ready","summary":"Ready.","nativeUISurfaces":[],"requiredAdapters":[],"blockers":[],"nativeRuntimeCommandIDs":null})",
         ready},
        {"empty command list",
         R"({"status":"manifest-ready","summary":"Ready.","nativeUISurfaces":[],"requiredAdapters":[],"blockers":[],"nativeRuntimeCommandIDs":[]})",
         emptyCovered},
        {"null blockers",
         R"({"status":"manifest-ready","summary":"Ready.","nativeUISurfaces":[],"requiredAdapters":[],"blockers":null})",
         std::nullopt},
        {"number in a list",
         R"({"status":"manifest-ready","summary":"Ready.","nativeUISurfaces":[1],"requiredAdapters":[],"blockers":[]})",
         std::nullopt},
    };
    expectDecoding<StoreExtensionCompatibilityReport>(cases, decodedStoreExtensionCompatibilityReport, encodedJson);
    // Guards the table: without a difference between these two, the null and [] rows would prove
    // nothing.
    EXPECT_NE(ready, emptyCovered);
}

TEST(StoreRecordDecoding, StaticActionsKeepAnEmptyTargetAndAnyKind) {
    const StoreExtensionStaticAction clear{.kind = "local-storage-clear", .target = "", .summary = "Clear"};
    // A kind with no special meaning is kept as text, so decoding does not check it against a list
    // of known kinds.
    const StoreExtensionStaticAction beep{.kind = "beep", .target = "x", .summary = "Beep", .preferenceName = "p"};
    // An empty target is a value and is kept, whereas a missing one is an error.
    const std::vector<Case<StoreExtensionStaticAction>> cases = {
        {"empty target", R"({"kind":"local-storage-clear","target":"","summary":"Clear","argumentName":null})", clear},
        {"unknown kind", R"({"kind":"beep","target":"x","summary":"Beep","preferenceName":"p"})", beep},
        {"no target", R"({"kind":"beep","summary":"Beep"})", std::nullopt},
        {"number as summary", R"({"kind":"beep","target":"x","summary":1})", std::nullopt},
    };
    expectDecoding<StoreExtensionStaticAction>(cases, decodedStoreExtensionStaticAction, encodedJson);
}

// Compares complete key sets, so both a key too many and a key too few fail.
TEST(StoreRecordDecoding, OnlyPresentOptionalsAreWritten) {
    struct KeysCase {
        const char* name;
        nlohmann::json written;
        std::set<std::string> keys;
    };
    // Sets neither required nor options, yet both keys are expected below because they are not
    // optional. The preference, in contrast, leaves out its absent options.
    const StoreExtensionArgument argument{.name = "q", .title = "Query", .type = "text"};
    const std::vector<KeysCase> cases = {
        {"preference", encodedJson(preference()), {"name", "required", "title", "type"}},
        {"argument", encodedJson(argument), {"name", "options", "required", "title", "type"}},
        {"command",
         encodedJson(minimalCommand()),
         {"analysis", "description", "keywords", "mode", "name", "preferences", "title"}},
        {"analysis",
         encodedJson(minimalCommand().analysis),
         {"blockers", "nativeSurface", "providerActions", "providerUIComponents", "requiredAdapters"}},
        {"report",
         encodedJson(StoreExtensionCompatibilityReport{.status = "manifest-ready", .summary = "Ready."}),
         {"blockers", "nativeUISurfaces", "requiredAdapters", "status", "summary"}},
        {"static action",
         encodedJson(StoreExtensionStaticAction{"copy-text", "a", "Copy"}),
         {"kind", "summary", "target"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keysOf(c.written), c.keys) << c.name;
    }
}

TEST(StoreRecordDecoding, ListsCompareInOrder) {
    auto command = minimalCommand();
    command.keywords = {"a", "b"};
    auto reordered = command;
    // Same two words, swapped: a comparison that treated the list as a set would find the commands
    // equal.
    reordered.keywords = {"b", "a"};
    EXPECT_NE(command, reordered);
    // The round trip must also keep the order, giving "a", "b" again and not a sorted or reversed
    // list.
    EXPECT_EQ(command, decodedStoreExtensionCommand(encodedJson(command)));
}
