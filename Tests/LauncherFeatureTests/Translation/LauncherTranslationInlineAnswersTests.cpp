/*
 * Follows typed text through LauncherTranslationInlineAnswers: the text is parsed into a
 * translation request, the request goes to a translator that the test answers by hand, and the
 * command for the row is built from the state reached so far. Setting the active query starts or
 * cancels work, while command reads the result.
 */
#include "LauncherFeature/Translation/LauncherTranslationInlineAnswers.hpp"

#include "ControllableTranslator.hpp"
#include "TranslationFeature/TranslationQueryParser.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using test::ControllableTranslator;

class LauncherTranslationInlineAnswersTest : public ::testing::Test {
protected:
    LauncherTranslationInlineAnswersTest() {
        answers.setOnCommandsChange([this](bool preferFirst) {
            // A finished translation must ask the launcher to prefer the first row, so any other
            // value fails whichever test triggered it.
            EXPECT_TRUE(preferFirst);
            ++notifications;
        });
    }

    FakeClock clock;
    ManualExecutor main{clock};
    ControllableTranslator translator{main};
    std::vector<std::string> parsed;
    LauncherTranslationInlineAnswers answers{
        [this](std::string_view query) {
            parsed.emplace_back(query);
            return TranslationQueryParser().parse(
                query, [](std::string_view, std::string_view) { return std::optional<std::string>(); });
        },
        48, translator.function()};
    int notifications = 0;
};

TEST_F(LauncherTranslationInlineAnswersTest, ParsesEachQueryOnceAndAnswersFromItsState) {
    const std::string query = "translate hola to english";
    answers.setActiveQuery(query, true);
    const auto loading = answers.command(query);
    ASSERT_TRUE(loading.has_value());
    EXPECT_EQ(loading->presentation().accessory.text, "Translating...");
    // Both setActiveQuery and command needed the parsed form, yet the parser ran once, so the
    // result is shared between them.
    EXPECT_EQ(parsed, std::vector<std::string>{query});
    ASSERT_EQ(translator.calls.size(), 1u);
    EXPECT_EQ(translator.calls[0].query.id, "translation:en:hola");

    translator.translate(0, "hello");
    EXPECT_EQ(notifications, 1);
    // Activating the finished query again mirrors a refresh of the launcher; the command then
    // carries the translation both as its label and as the text to copy.
    answers.setActiveQuery(query, true);
    const auto translated = answers.command(query);
    ASSERT_TRUE(translated.has_value());
    EXPECT_EQ(translated->presentation().accessory.text, "hello");
    EXPECT_EQ(translated->execution().action, CommandAction(CommandAction::CopyToClipboard{"hello"}));
}

TEST_F(LauncherTranslationInlineAnswersTest, OutsideTheRootListOrWithoutATranslationNothingRuns) {
    answers.setActiveQuery("translate hola to english", true);
    // The same text with false as the flag cancels the call that the line before started.
    answers.setActiveQuery("translate hola to english", false);
    EXPECT_TRUE(translator.calls[0].token.isCancelled());
    // The row still shows what is cached: the dynamic coordinator decides whether to show it.
    EXPECT_TRUE(answers.command("translate hola to english").has_value());

    // A bare word does not parse as a translation, so it gives no command and the number of calls
    // stays at 1.
    answers.setActiveQuery("hola", true);
    EXPECT_EQ(answers.command("hola"), std::nullopt);
    EXPECT_EQ(translator.calls.size(), 1u);
}

TEST_F(LauncherTranslationInlineAnswersTest, CancelAllCancelsTheRunningTranslation) {
    answers.setActiveQuery("translate hola to english", true);
    answers.cancelAll();
    EXPECT_TRUE(translator.calls[0].token.isCancelled());
}

} // namespace
} // namespace kestrovane
