/*
 * Turns an error message into a ready-made detail document, for a failed command or for a store
 * catalog that did not load. Each document gets a new id on every call, so the same failure
 * reported twice gives two distinct documents.
 */
#include "KestrovaneComposition/Launcher/LauncherFailureDocumentPresentation.hpp"

#include "KestrovaneShared/Uuid.hpp"
#include "LauncherFeature/Interaction/LauncherAsyncExecutionRequest.hpp"

namespace kestrovane::LauncherFailureDocumentPresentation {

namespace {

// The message goes in verbatim: the detail view shows a code block as plain text.
std::string codeBlock(const std::string& message) {
    return "```\n" + message + "\n```";
}

std::vector<CommandDetailMetadataItem> failedStatus() {
    return {CommandDetailMetadataItem("Status", "Failed", {"Failed"}, CommandDetailMetadataItem::Style::tag)};
}

} // namespace

// `contentText` carries the bare message, while `text` wraps it in a heading and a code fence.
CommandDetailDocument commandFailed(const std::string& message, const LauncherAsyncExecutionRequest& request) {
    return {.id = makeUuidString(),
            .title = "Command Failed",
            .subtitle = request.title,
            .text = "# Command Failed\n\n" + codeBlock(message),
            .contentText = message,
            .metadata = failedStatus(),
            .systemImage = "exclamationmark.triangle"};
}

// Answers only for the store kind. For any other kind the result is `nullopt`, so a caller must be
// ready to present that failure in another way.
std::optional<CommandDetailDocument> storeCatalogFailed(LauncherScopeOperationKind kind, const std::string& message) {
    if (kind != LauncherScopeOperationKind::store) {
        return std::nullopt;
    }
    // Unlike a failed command, this document leaves `contentText` at its default; the message
    // appears only inside `text`.
    return CommandDetailDocument{.id = makeUuidString(),
                                 .title = "Store",
                                 .subtitle = "Could not load extensions",
                                 .text = "# Store\n\nKestrovane could not load the extension catalog.\n\n## Error\n\n" +
                                         codeBlock(message),
                                 .metadata = failedStatus(),
                                 .systemImage = "storefront"};
}

} // namespace kestrovane::LauncherFailureDocumentPresentation
