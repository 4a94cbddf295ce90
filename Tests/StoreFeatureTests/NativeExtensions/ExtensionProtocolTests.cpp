/*
 * Checks the line protocol spoken with extensions, using plain strings and no process. A line is
 * first matched to its id, then unpacked into a result or an exception, and result objects become
 * commands or run messages. Input of the wrong shape surfaces as JsonDecodingError, while an
 * answer with an error or without a result gives an exception whose text can be shown. The last
 * test pins the texts of the service's own errors.
 */
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "StoreFeature/NativeExtensions/ExtensionProtocol.hpp"
#include "StoreFeature/NativeExtensions/ExtensionServiceError.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using nlohmann::json;

TEST(ExtensionProtocol, MatchesOnlyLinesWithATextId) {
    struct Case {
        const char* line;
        std::optional<std::string> id;
    };
    // A trailing carriage return does no harm. A numeric id, a list or plain output such as
    // "starting up" gives no id and does not throw.
    const std::vector<Case> cases{
        {R"({"id": "A", "result": {}})", "A"},
        {"{\"id\": \"A\"}\r", "A"},
        {R"({"id": 7, "result": {}})", std::nullopt},
        {R"(["id", "A"])", std::nullopt},
        {"starting up", std::nullopt},
        {R"({"result": {}})", std::nullopt},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(decodeExtensionResponseID(testCase.line), testCase.id) << testCase.line;
    }
}

TEST(ExtensionProtocol, ReadsTheResultOrTheFailureOfAnAnswer) {
    // Catching JsonDecodingError first folds malformed answers into one word, so the cases do not
    // depend on the decoder's wording.
    const auto outcome = [](const char* line) -> std::string {
        try {
            return decodeExtensionResponseResult(line, "commands.list").dump();
        } catch (const JsonDecodingError&) {
            return "malformed";
        } catch (const std::exception& error) {
            return error.what();
        }
    };
    struct Case {
        const char* line;
        std::string expected;
    };
    // A null result counts as a missing one, and an error wins over a result sent beside it. A
    // code is put before the message, as in "E1: Broken", but an error without a message is
    // malformed.
    const std::vector<Case> cases{
        {R"({"id": "A", "result": {"commands": []}})", R"({"commands":[]})"},
        {R"({"id": "A", "result": null})", "Extension returned no result for commands.list"},
        {R"({"id": "A"})", "Extension returned no result for commands.list"},
        {R"({"id": "A", "result": {}, "error": {"message": "Broken"}})", "Broken"},
        {R"({"id": "A", "error": {"code": "E1", "message": "Broken"}})", "E1: Broken"},
        {R"({"id": "A", "error": {"code": "E1"}})", "malformed"},
        {R"({"id": "A", "result": [1]})", "malformed"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(outcome(testCase.line), testCase.expected) << testCase.line;
    }
}

TEST(ExtensionProtocol, DecodesCommandsWithTheirOptionalFields) {
    const auto commands = decodeExtensionCommandList(json::parse(R"({"commands": [
        {"id": "a", "title": "A", "subtitle": null, "keywords": ["x", "y"], "priority": 10,
         "dismissesLauncher": false, "unknown": 1},
        {"id": "b", "title": "B"}]})"));
    ASSERT_EQ(commands.size(), 2U);
    EXPECT_EQ(commands[0].keywords, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(commands[0].priority, 10);
    EXPECT_EQ(commands[0].dismissesLauncher, false);
    EXPECT_FALSE(commands[0].subtitle);
    EXPECT_FALSE(commands[1].priority);

    // One bad entry rejects the whole list; it is not skipped.
    for (const char* malformed : {R"({"commands": [{"id": "a"}]})", R"({})", R"({"commands": [{"id": "a",
                                   "title": "A", "keywords": "x"}]})"}) {
        EXPECT_THROW((void)decodeExtensionCommandList(json::parse(malformed)), JsonDecodingError) << malformed;
    }
    EXPECT_EQ(decodeExtensionRunMessage(json::object()), std::nullopt);
    // Without a second value its key is left out of the object and not sent as null.
    EXPECT_EQ(extensionRunParams("go", std::nullopt), json({{"commandID", "go"}}));
}

TEST(ExtensionServiceError, SaysWhatWentWrongAndForWhat) {
    using Kind = ExtensionServiceError::Kind;
    EXPECT_STREQ(ExtensionServiceError(Kind::missingExtension, "demo").what(), "Extension not found: demo");
    EXPECT_STREQ(ExtensionServiceError(Kind::timedOut, "command.run").what(),
                 "Extension timed out while handling command.run");
    EXPECT_STREQ(ExtensionServiceError(Kind::writeFailed, "Broken pipe").what(), "Extension input failed: Broken pipe");
    EXPECT_STREQ(ExtensionServiceError(Kind::responseTooLarge, "demo").what(),
                 "Extension response exceeded the buffer limit: demo");
}
