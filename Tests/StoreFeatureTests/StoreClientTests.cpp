/*
 * Pins down what the inert store client and the inert runtime clients answer, so that code built
 * on them can rely on fixed results without a real store behind it. Answers come through
 * callbacks, and the tests read the captured values right after the call, which also requires the
 * callback to have run by then. The remaining tests fix the wording of import errors, the equality
 * of snapshots and the rule for valid import IDs.
 */
#include "StoreFeature/ExtensionRuntimeClients.hpp"
#include "StoreFeature/StoreClient.hpp"
#include "StoreFeature/StoreErrors.hpp"
#include "StoreFeature/StoreImportID.hpp"
#include "StoreFeature/StoreSnapshot.hpp"
#include "StoreRecordSamples.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

// Each document shows one text as both subtitle and body: the input for a running import, the
// record's source for a result, and the label for a failure. The error passed to the failure
// document does not show up in it.
TEST(StoreClient, InertDocumentsShowTheirInputUnderAFixedTitle) {
    const auto client = StoreClient::inert();
    const auto extension = fullExtension();
    const struct {
        CommandDetailDocument document;
        std::string title;
        std::string text;
    } cases[] = {
        {client.importingDetail("owner/repo"), "Importing", "owner/repo"},
        {client.importResultDetail(extension), "Tools", extension.source},
        {client.importFailureDetail("Clipboard", StoreImportError(StoreImportError::Kind::unsupportedClipboard)),
         "Import Failed", "Clipboard"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.document.title, c.title);
        EXPECT_EQ(c.document.subtitle, c.text);
        EXPECT_EQ(c.document.text, c.text);
        EXPECT_EQ(c.document.systemImage, "doc.text.magnifyingglass");
        EXPECT_FALSE(c.document.contentText || c.document.imagePath || c.document.isLoading);
        EXPECT_TRUE(c.document.metadata.empty() && c.document.actions.empty());
    }
    // Same input, different ID: a document cannot be recognised by comparing IDs across calls.
    EXPECT_NE(cases[0].document.id, client.importingDetail("owner/repo").id) << "each document is new";
}

TEST(StoreClient, InertClientAnswersEmptyAndFailsImports) {
    auto client = StoreClient::inert();
    // Stays null until the callback runs, so the check after the call fails if no answer came. The
    // ASSERT inside the lambda leaves only the lambda, not the test.
    std::exception_ptr importError;
    client.importExtension("owner/repo", CancellationToken(), [&](AsyncResult<StoreInstalledExtension> result) {
        ASSERT_TRUE(result.failed());
        importError = result.failure().error();
    });
    ASSERT_TRUE(importError);
    // The error is held as an exception pointer, so it has to be thrown again to look at its type.
    // Another type would escape this catch and fail the test.
    try {
        std::rethrow_exception(importError);
    } catch (const StoreClientError& error) {
        EXPECT_EQ(error.kind(), StoreClientError::Kind::unimplemented);
    }

    // The optional tells "never answered" apart from an answer that is merely empty.
    std::optional<ExtensionRuntimeResult> result;
    client.runNative({}, CancellationToken(), [&](AsyncResult<ExtensionRuntimeResult> answer) {
        ASSERT_FALSE(answer.failed());
        result = std::move(answer.value());
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(*result,
              (ExtensionRuntimeResult{std::nullopt, std::nullopt, {}, CommandExecutionFeedback::Phase::success}));

    std::optional<StorePage> page;
    client.loadStorePage("q", 0, 20, CancellationToken(), [&](AsyncResult<StorePage> answer) {
        ASSERT_FALSE(answer.failed());
        page = answer.value();
    });
    EXPECT_EQ(page, StorePage{});
    EXPECT_TRUE(client.isCommandEnabled("tools", "search"));
    EXPECT_EQ(client.reportURL({.importID = "tools", .commandID = "search", .reportPath = "/tmp/a b/report.md"}),
              "file:///tmp/a%20b/report.md");

    const LauncherCommand command(LauncherCommandIdentity("c", CommandCategory::extensions), {.title = "C"}, {},
                                  std::nullopt, LauncherCommandSearchMetadata({}, 0), {CommandAction(URLLaunch{})});
    const CommandFormDocument document{.submitAction = CommandAction(URLLaunch{})};
    // Pairs each kind of form request with the kind of event that must answer it. The answers are
    // empty even when the request carries values: a submission of a = b still encodes to "{}".
    const struct {
        StoreExtensionFormRequest request;
        StoreExtensionFormEvent answer;
    } forms[] = {
        {StoreExtensionFormRequest::Defaults{document}, StoreExtensionFormEvent::Values{}},
        {StoreExtensionFormRequest::EncodeSubmission{document, {{"a", "b"}}}, StoreExtensionFormEvent::Encoded{"{}"}},
        {StoreExtensionFormRequest::InlineArguments{command}, StoreExtensionFormEvent::InlineArguments{}},
        {StoreExtensionFormRequest::InlineSubmission{command, {}}, StoreExtensionFormEvent::Action{}},
    };
    for (const auto& form : forms) {
        EXPECT_EQ(client.resolveForm(form.request), form.answer);
    }
}

TEST(StoreClient, ImportErrorsReadAsSentences) {
    EXPECT_STREQ(StoreImportError(StoreImportError::Kind::importInProgress).what(),
                 "Another extension is being imported. Wait for it to finish before trying again.");
    EXPECT_STREQ(StoreImportError(StoreImportError::Kind::unsupportedClipboard).what(),
                 "Clipboard does not contain a supported Store URL, repository URL, or local extension path.");
}

// The revision takes part in equality, so two snapshots with the same message and extensions still
// count as a change when it differs.
TEST(StoreClient, SnapshotsDifferingOnlyInRevisionAreUnequal) {
    const StoreSnapshot empty;
    EXPECT_EQ(empty, (StoreSnapshot{"", {}, 0}));
    EXPECT_NE(empty, (StoreSnapshot{"", {}, 1}));
}

TEST(StoreClient, InertRuntimeClientsReadNothing) {
    // The outer optional records that the callback ran, the inner one whether there was text. Here
    // the outer must be set and the inner empty.
    std::optional<std::optional<std::string>> pasteboard;
    ExtensionRuntimePasteboardClient::inert().readText([&](std::optional<std::string> text) { pasteboard = text; });
    ASSERT_TRUE(pasteboard) << "answered";
    EXPECT_FALSE(*pasteboard);
    std::optional<std::vector<std::string>> recent;
    ExtensionRuntimeClipboardHistoryClient::inert().recentTextEntries(5, [&](auto entries) { recent = entries; });
    EXPECT_EQ(recent, std::vector<std::string>{});
    // A set value is the reason for failure, so this client must refuse with a sentence and not
    // stay silent.
    std::optional<std::string> refusal;
    ExtensionRuntimeURLOpenClient::inert().open("https://example.org", std::nullopt,
                                                [&](std::optional<std::string> failure) { refusal = failure; });
    EXPECT_EQ(refusal, "There is no desktop to open addresses with.");
}

TEST(StoreImportID, OnlyOnePathComponentOfLettersMarksNumbersDashesAndUnderscoresPasses) {
    const struct {
        const char* id;
        bool valid;
    } cases[] = {
        {"acme-my-ext", true}, {"a__b", true},     {"café-2", true}, {"e\u0301", true}, {"日本-拡張", true},
        {"", false},           {".", false},       {"..", false},    {"a/b", false},    {"a b", false},
        {"a.b", false},        {"caf\xe9", false}, {"tab\t", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValidImportID(c.id), c.valid) << c.id;
    }
    // The explicit length keeps the null character in the view. Built from a plain C string it
    // would end after "a", which is a valid ID.
    EXPECT_FALSE(isValidImportID(std::string_view("a\0b", 3)));
}
