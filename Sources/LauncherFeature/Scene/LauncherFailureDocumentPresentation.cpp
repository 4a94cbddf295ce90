/*
 * Builds the detail documents that report a failed command or a failed store catalog. Both put the
 * error message into markdown through the same code block helper and share the same status
 * metadata, so their wording differs but their form does not. Nothing is stored; each call returns
 * a new document.
 */
#include "LauncherFeature/Scene/LauncherFailureDocumentPresentation.hpp"

#include "KestrovaneShared/Text/Uuid.hpp"
#include "LauncherFeature/Interaction/LauncherAsyncExecutionRequest.hpp"

#include <algorithm>

namespace kestrovane::LauncherFailureDocumentPresentation {

namespace {

// Finds the longest unbroken row of backticks, which sets how long the fence must be.
std::size_t longestBacktickRun(const std::string& text) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char character : text) {
        run = character == '`' ? run + 1 : 0;
        // Updated at each character, so a run that ends the text is counted too.
        longest = std::max(longest, run);
    }
    return longest;
}

// The message goes in verbatim; its fence is longer than any backtick run inside
// it, so an error text can never close the block and turn into markdown.
std::string codeBlock(const std::string& message) {
    const auto longest = longestBacktickRun(message);
    // Three is the shortest fence markdown accepts, and it is enough for runs of up to two. A
    // message holding a run of three gets a fence of four, one of five gets six.
    const std::string fence(longest >= 3 ? longest + 1 : 3, '`');
    return fence + "\n" + message + "\n" + fence;
}

std::vector<CommandDetailMetadataItem> failedStatus() {
    return {CommandDetailMetadataItem("Status", "Failed", {"Failed"}, CommandDetailMetadataItem::Style::tag)};
}

} // namespace

CommandDetailDocument commandFailed(const std::string& message, const LauncherAsyncExecutionRequest& request) {
    // The fresh id keeps two failures with the same message apart. The bare message also goes into
    // contentText, without the heading and fence that the markdown text carries.
    return {.id = makeUuidString(),
            .title = "Command Failed",
            .subtitle = request.title,
            .text = "# Command Failed\n\n" + codeBlock(message),
            .contentText = message,
            .metadata = failedStatus(),
            .systemImage = "exclamationmark.triangle"};
}

std::optional<CommandDetailDocument> storeCatalogFailed(LauncherScopeOperationKind kind, const std::string& message) {
    // The kind is tested before anything is built, so a caller must expect no document for other
    // scopes.
    if (kind != LauncherScopeOperationKind::store) {
        return std::nullopt;
    }
    return CommandDetailDocument{.id = makeUuidString(),
                                 .title = "Store",
                                 .subtitle = "Could not load extensions",
                                 .text = "# Store\n\nKestrovane could not load the extension catalog.\n\n## Error\n\n" +
                                         codeBlock(message),
                                 .metadata = failedStatus(),
                                 .systemImage = "storefront"};
}

} // namespace kestrovane::LauncherFailureDocumentPresentation
