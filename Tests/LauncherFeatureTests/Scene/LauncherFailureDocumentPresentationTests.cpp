/*
 * Pins the Markdown documents shown when a command run or the loading of the extension catalog
 * fails. Both put the error text into a code fence, so its own Markdown is not rendered. A failed
 * run also keeps the raw message and a status tag, while a failed catalog load yields a document
 * for the store scope alone.
 */
#include "LauncherFeature/Scene/LauncherFailureDocumentPresentation.hpp"

#include "LauncherFeature/Interaction/LauncherAsyncExecutionRequest.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::LauncherFailureDocumentPresentation;

TEST(LauncherFailureDocumentPresentationTests, ARunFailureWrapsTheMessageVerbatimInAFenceLongerThanItsBackticks) {
    struct Case {
        std::string message;
        std::string text;
    };
    // The fence is one backtick longer than the longest run in the message, and at least three
    // long. Runs of two, three and five give fences of three, four and six. A shorter run cannot
    // close a Markdown fence, so a heading after it stays plain text.
    const std::vector<Case> cases = {
        {"No terminal emulator is installed.", "# Command Failed\n\n```\nNo terminal emulator is installed.\n```"},
        {"", "# Command Failed\n\n```\n\n```"},
        {"a `` b", "# Command Failed\n\n```\na `` b\n```"},
        {"a ``` b", "# Command Failed\n\n````\na ``` b\n````"},
        {"``` then `````\n# not a heading", "# Command Failed\n\n``````\n``` then `````\n# not a heading\n``````"},
    };
    const LauncherAsyncExecutionRequest request{.action = CommandAction::Noop{}, .title = "Build"};
    for (const auto& c : cases) {
        const auto document = commandFailed(c.message, request);
        EXPECT_EQ(document.text, c.text);
        EXPECT_EQ(document.title, "Command Failed");
        EXPECT_EQ(document.subtitle, "Build");
        EXPECT_EQ(document.contentText, c.message);
        EXPECT_EQ(document.systemImage, "exclamationmark.triangle");
        ASSERT_EQ(document.metadata.size(), 1u);
        EXPECT_EQ(document.metadata[0],
                  CommandDetailMetadataItem("Status", "Failed", {"Failed"}, CommandDetailMetadataItem::Style::tag));
    }
    // Equal failures still get distinct ids, so a repeated failure counts as a new document.
    EXPECT_NE(commandFailed("x", request).id, commandFailed("x", request).id);
}

TEST(LauncherFailureDocumentPresentationTests, OnlyTheStoreScopeHasAFailureDocument) {
    const auto store = storeCatalogFailed(LauncherScopeOperationKind::store, "git exited with 128");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->title, "Store");
    EXPECT_EQ(store->subtitle, "Could not load extensions");
    EXPECT_EQ(store->text, "# Store\n\nKestrovane could not load the extension catalog.\n\n## Error\n\n```\ngit exited "
                           "with 128\n```");
    // Unlike a failed run, the store document carries no separate raw text.
    EXPECT_FALSE(store->contentText);
    EXPECT_EQ(storeCatalogFailed(LauncherScopeOperationKind::store, "````")->text,
              "# Store\n\nKestrovane could not load the extension catalog.\n\n## Error\n\n`````\n````\n`````");
    EXPECT_EQ(store->systemImage, "storefront");
    EXPECT_FALSE(storeCatalogFailed(LauncherScopeOperationKind::schedule, "x"));
    EXPECT_FALSE(storeCatalogFailed(LauncherScopeOperationKind::clipboard, "x"));
}
