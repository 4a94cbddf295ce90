/*
 * Follows a translation from request to row: the projector combines a request with its cached
 * state into a snapshot, the mapper turns the snapshot into a command, and the card functions read
 * the command back for drawing. One table of states feeds the first two tests, which check the
 * parts that vary with the state and the parts that must not. The remaining tests build commands
 * by hand to reach the fallbacks, such as a row without translation content.
 */
#include "LauncherFeature/Translation/LauncherTranslationCommandMapper.hpp"
#include "LauncherFeature/Translation/LauncherTranslationSnapshot.hpp"
#include "LauncherFeature/Translation/TranslationResultCards.hpp"

#include "ControllableTranslator.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using test::translatedState;
using test::translationRequest;
using SnapshotState = LauncherTranslationSnapshotState;

// Starts from a request without a source language and fills in Spanish, so a test can see whether
// a shown source comes from the request or from the answer.
const TranslationQuery hola = [] {
    auto request = translationRequest("hola", "en");
    request.sourceLanguageIdentifier = "es";
    request.sourceLanguageName = "Spanish";
    return request;
}();

// One request and state with the results expected at both stages: the snapshot, then the command's
// action, error and copy action. An empty `state` means that nothing is cached for the request.
struct StateCase {
    const char* name;
    TranslationQuery request;
    std::optional<TranslationCommandState> state;
    LauncherTranslationSnapshot snapshot;
    CommandAction action;
    bool dismissesLauncher;
    std::optional<std::string> errorMessage;
    bool hasCopyAction;
};

// The table is built on the first call and shared by both tests that loop over it. Its source
// names show where each comes from: "Detecting" when the request has none, the request's "Spanish"
// while translating, the answer's "English" once translated, and "Detected Language" after a
// failure, even though that request names Spanish.
const std::vector<StateCase>& stateCases() {
    static const std::vector<StateCase> cases = {
        {"nothing cached, source undetected",
         translationRequest("hola", "en"),
         std::nullopt,
         {"hola", "Detecting", "Translating...", "English", {SnapshotState::Translating{}}},
         CommandAction::Noop{},
         false,
         std::nullopt,
         false},
        {"translating",
         hola,
         TranslationCommandState{TranslationCommandState::Translating{}},
         {"hola", "Spanish", "Translating...", "English", {SnapshotState::Translating{}}},
         CommandAction::Noop{},
         false,
         std::nullopt,
         false},
        {"translated",
         hola,
         translatedState(hola, "hello"),
         {"hola", "English", "hello", "English", {SnapshotState::Translated{}}},
         CommandAction::CopyToClipboard{"hello"},
         true,
         std::nullopt,
         true},
        {"failed",
         hola,
         TranslationCommandState{TranslationCommandState::Failed{"Unable to translate"}},
         {"hola",
          "Detected Language",
          "Unable to translate",
          "English",
          {SnapshotState::Failed{"Unable to translate"}}},
         CommandAction::Noop{"Unable to translate"},
         false,
         "Unable to translate",
         false},
    };
    return cases;
}

TEST(LauncherTranslationCommandTest, ProjectsAndMapsEachState) {
    for (const auto& testCase : stateCases()) {
        SCOPED_TRACE(testCase.name);
        const auto snapshot = LauncherTranslationSnapshotProjector::snapshot(testCase.request, testCase.state);
        EXPECT_EQ(snapshot, testCase.snapshot);

        const auto command = LauncherTranslationCommandMapper::command(testCase.request, snapshot);
        // Loading is derived from the snapshot's state, so an uncached request counts as loading
        // just like one being translated.
        const bool isLoading = snapshot.state.is<SnapshotState::Translating>();
        // The accessory repeats the target text in every state, so it also carries
        // "Translating..." and the failure message.
        EXPECT_EQ(command.presentation().accessory.text, snapshot.targetText);
        EXPECT_EQ(command.execution(), (LauncherCommandExecution{testCase.action, testCase.dismissesLauncher}));
        EXPECT_EQ(command.content(), LauncherCommandContent(LauncherTranslationContent{
                                         .sourceText = snapshot.sourceText,
                                         .sourceLanguageName = snapshot.sourceLanguageName,
                                         .targetText = snapshot.targetText,
                                         .targetLanguageName = snapshot.targetLanguageName,
                                         .isLoading = isLoading,
                                         .errorMessage = testCase.errorMessage,
                                     }));
        // When a command has translation content, the card must use it unchanged and not rebuild
        // it from the row.
        EXPECT_EQ(TranslationResultCards::translationContent(command), *command.content().translationContent());
        // Only the translated case offers a copy action: the other states also have target text,
        // but it is a placeholder or an error.
        EXPECT_EQ(LauncherTranslationCommandMapper::copyTranslationAction(command).has_value(), testCase.hasCopyAction);
    }
}

TEST(LauncherTranslationCommandTest, EveryStateSharesTheRowIdentityAndSearchTerms) {
    for (const auto& testCase : stateCases()) {
        SCOPED_TRACE(testCase.name);
        const auto command = LauncherTranslationCommandMapper::command(
            testCase.request, LauncherTranslationSnapshotProjector::snapshot(testCase.request, testCase.state));
        // The identity depends on the target and the text but not on the state, so the row stays
        // the same one while its answer arrives. The undetected request and the Spanish one share
        // it too.
        EXPECT_EQ(command.identity(), LauncherCommandIdentity("translation:en:hola", CommandCategory::translation,
                                                              std::nullopt, std::nullopt, "translation:en:hola"));
        EXPECT_EQ(command.presentation().title, "hola");
        EXPECT_EQ(command.presentation().subtitle, "Translate to English");
        EXPECT_EQ(command.presentation().icon, LauncherCommandIcon{.systemImage = "translate"});
        EXPECT_EQ(command.presentation().accessory.rendering, LauncherCommandAccessory::Rendering::badge);
        EXPECT_EQ(command.search().keywords(),
                  (std::vector<std::string>{"translate", "translation", "traducir", "English"}));
        // The priority is the same in every state, so an arriving answer does not change it.
        EXPECT_EQ(command.search().priority(), -1200);
        EXPECT_EQ(command.calendar(), std::nullopt);
        EXPECT_EQ(command.primaryAction(), std::nullopt);
    }
}

TEST(LauncherTranslationCommandTest, CopyTranslationCopiesTheFinishedTextWithReturn) {
    const auto command = LauncherTranslationCommandMapper::command(
        hola, LauncherTranslationSnapshotProjector::snapshot(hola, translatedState(hola, "hello")));
    const auto actions = LauncherTranslationCommandMapper::copyTranslationAction(command);
    ASSERT_TRUE(actions.has_value());
    // The subtitle and the copied text are both the translation, "hello", not the source "hola".
    const LauncherAction copy{
        .id = "default:copy",
        .title = "Copy Translation",
        .subtitle = "hello",
        .systemImage = "doc.on.doc",
        .shortcut = LauncherKeyboardShortcut::parse("Return"),
        .commandAction = CommandAction::CopyToClipboard{"hello"},
        .dismissesLauncher = true,
    };
    EXPECT_EQ(*actions, std::vector{copy});
}

// The command copies "x" whatever its category or accessory, so the tests below vary one thing at
// a time while the execution stays a copy.
LauncherCommand rowCommand(CommandCategory category, std::string accessory, LauncherCommandContent content = {}) {
    return LauncherCommand(LauncherCommandIdentity("row", category),
                           {.title = "hola", .subtitle = "Translate to Spanish", .accessory = {.text = accessory}},
                           std::move(content), std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           {CommandAction::CopyToClipboard{"x"}, true});
}

TEST(LauncherTranslationCommandTest, CopyTranslationNeedsATranslationThatCopies) {
    struct Case {
        const char* name;
        LauncherCommand command;
        std::optional<std::string> subtitle;
    };
    // Both commands copy, so the calculator one is turned down for its category alone. An empty
    // accessory does not prevent the action; its subtitle falls back to the row's "Translate to
    // Spanish".
    const std::vector<Case> cases = {
        {"another kind", rowCommand(CommandCategory::calculator, "x"), std::nullopt},
        {"empty accessory", rowCommand(CommandCategory::translation, ""), "Translate to Spanish"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto actions = LauncherTranslationCommandMapper::copyTranslationAction(testCase.command);
        ASSERT_EQ(actions.has_value(), testCase.subtitle.has_value());
        // A case that expects no action has nothing further to compare, and reading `front` of an
        // empty optional would be undefined.
        if (actions) {
            ASSERT_EQ(actions->size(), 1u);
            EXPECT_EQ(actions->front().subtitle, testCase.subtitle);
        }
    }
}

TEST(TranslationResultCardsTest, DrawsACommandWithoutTranslationContentFromItsRow) {
    const auto command = rowCommand(CommandCategory::translation, "hello");
    // The source is the row's title, the target text its accessory, and the target language what
    // remains of "Translate to Spanish" without its prefix. Such a card counts as loading even
    // though the accessory already holds "hello".
    EXPECT_EQ(TranslationResultCards::translationContent(command), (LauncherTranslationContent{
                                                                       .sourceText = "hola",
                                                                       .sourceLanguageName = "Detecting",
                                                                       .targetText = "hello",
                                                                       .targetLanguageName = "Spanish",
                                                                       .isLoading = true,
                                                                       .errorMessage = std::nullopt,
                                                                   }));
}

TEST(TranslationResultCardsTest, CaptionsTheCompactCardWithSourceAndTarget) {
    struct Case {
        const char* name;
        LauncherCommandContent content;
        const char* subtitle;
        const char* caption;
    };
    // Content comes before the row, and both names are trimmed. A blank source falls back to the
    // title, but an empty target becomes "Translation" and does not take Spanish from the
    // subtitle. Without content the target is the subtitle with each "Translate to " removed, so
    // "Translate to Translate to Dutch" leaves "Dutch" and a bare "Translate to " leaves nothing,
    // which again gives "Translation".
    const std::vector<Case> cases = {
        {"translation content", LauncherTranslationContent{.sourceText = "hola", .targetLanguageName = "Spanish"},
         "Translate to Spanish", "hola → Spanish"},
        {"padded content", LauncherTranslationContent{.sourceText = " hola\n", .targetLanguageName = " Spanish "},
         "Translate to Spanish", "hola → Spanish"},
        {"empty content", LauncherTranslationContent{.sourceText = " ", .targetLanguageName = ""},
         "Translate to Spanish", "title → Translation"},
        {"from the row", LauncherCommandContent{}, "Translate to French", "title → French"},
        {"row without a target", LauncherCommandContent{}, "Translate to ", "title → Translation"},
        {"every occurrence removed", LauncherCommandContent{}, "Translate to Translate to Dutch", "title → Dutch"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The title is the literal "title", so a caption that starts with it shows that the source
        // fell back to the row.
        const LauncherCommand command(LauncherCommandIdentity("row", CommandCategory::translation),
                                      {.title = "title", .subtitle = testCase.subtitle}, testCase.content, std::nullopt,
                                      LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{}, false});
        EXPECT_EQ(TranslationResultCards::compactCaption(command), testCase.caption);
    }
}

} // namespace
} // namespace kestrovane
