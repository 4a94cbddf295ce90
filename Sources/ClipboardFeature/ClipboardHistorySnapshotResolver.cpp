/*
 * Answers a launcher query by walking the entries in order, testing each one's folded search text
 * against the query's words and building a snapshot for those that match, until the limit is
 * reached. A snapshot gathers what is known locally or cached about an entry and picks one picture
 * for it from a fixed order of sources. Folded search texts are kept by entry id between queries
 * and swept at the end of a query once there are more of them than entries.
 */
#include "ClipboardFeature/ClipboardHistorySnapshotResolver.hpp"

#include "ClipboardFeature/ClipboardPreviewResolver.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteURL.hpp"
#include "KestrovaneColor/ColorInterpreterService.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace kestrovane {
namespace {

// The browser asked for first; on this desktop no entry has this id, so the
// default handler of the link's scheme answers.
constexpr auto preferredBrowserID = "com.apple.Safari";

// Missing parts add no space, so "a", nothing, "b" gives "a b". The space also keeps a query word
// from matching across two parts: "bc" is not found in "ab cd".
std::string joined(const std::vector<std::optional<std::string>>& parts) {
    std::string result;
    bool first = true;
    for (const auto& part : parts) {
        if (!part) {
            continue;
        }
        if (!first) {
            result += ' ';
        }
        result += *part;
        first = false;
    }
    return result;
}

// Returns an optional so that it can stand opposite std::nullopt in the conditional expressions of
// snapshot().
std::optional<std::string> pathIn(const std::filesystem::path& folder, const std::string& filename) {
    return (folder / filename).string();
}

// Copying the text is the fallback, also for an image without a stored file or a file entry
// without a path.
ClipboardSelectionIntent selectionIntent(const ClipboardHistoryEntry& entry,
                                         const std::optional<std::string>& storedImagePath) {
    const auto kind = entry.resolvedKind();
    if (kind == ClipboardHistoryEntryKind::image && storedImagePath) {
        return ClipboardSelectionIntents::CopyImage{*storedImagePath};
    }
    if (kind == ClipboardHistoryEntryKind::file && entry.filePath) {
        return ClipboardSelectionIntents::CopyFile{*entry.filePath};
    }
    return ClipboardSelectionIntents::CopyText{entry.text};
}

} // namespace

ClipboardHistorySnapshotResolver::ClipboardHistorySnapshotResolver(Dependencies dependencies)
    : previewResolver_(dependencies.previewResolver), workspace_(std::move(dependencies.workspace)),
      imagesDirectory_(std::move(dependencies.imagesDirectory)),
      capturesSourceApplicationIcons_(std::move(dependencies.capturesSourceApplicationIcons)) {}

std::string ClipboardHistorySnapshotResolver::foldedForMatching(std::string_view text) {
    return text::lowercased(text::foldedCaseAndDiacritics(text));
}

// A query that is empty or only whitespace yields no words, and snapshots() then lets every entry
// through.
std::vector<std::string> ClipboardHistorySnapshotResolver::queryTokens(std::string_view query) {
    return text::splitAtWhitespace(foldedForMatching(query));
}

std::string ClipboardHistorySnapshotResolver::searchText(const ClipboardHistoryEntry& entry) {
    switch (entry.resolvedKind()) {
    case ClipboardHistoryEntryKind::image:
        // The fixed words let a query such as "foto" find pictures, which often have no text of
        // their own.
        return joined({"image", "imagen", "photo", "foto", "clipboard", entry.sourceURL, entry.text});
    case ClipboardHistoryEntryKind::file:
        return joined({entry.filePath, entry.text});
    case ClipboardHistoryEntryKind::text:
        break;
    }
    return joined({entry.text, entry.sourceApplicationName});
}

std::vector<ClipboardItemSnapshot>
ClipboardHistorySnapshotResolver::snapshots(const std::vector<ClipboardHistoryEntry>& entries, std::string_view query,
                                            std::size_t limit) {
    assertMainThread();
    std::vector<ClipboardItemSnapshot> result;
    // Needed because the limit is compared only after an entry is added: with 0, the size would
    // already be 1 at the first test and the loop would run through the whole history.
    if (limit == 0) {
        return result;
    }
    const auto tokens = queryTokens(query);
    for (const auto& entry : entries) {
        if (!tokens.empty()) {
            const auto& folded = foldedSearchText(entry);
            const auto holds = [&folded](const std::string& token) { return text::contains(folded, token); };
            if (!std::ranges::all_of(tokens, holds)) {
                continue;
            }
        }
        result.push_back(snapshot(entry));
        if (result.size() == limit) {
            break;
        }
    }
    // Comes after the loop, which uses references into the cache.
    forgetFoldedSearchTextsMissingFrom(entries);
    return result;
}

const std::string& ClipboardHistorySnapshotResolver::foldedSearchText(const ClipboardHistoryEntry& entry) {
    auto text = searchText(entry);
    auto& cached = foldedSearchTexts_[entry.id];
    // A new record has an empty folded text and is filled here; a known one is folded again only
    // if its search text changed. The returned reference survives later insertions, as an
    // unordered_map does not move its elements.
    if (cached.folded.empty() || cached.searchText != text) {
        cached.folded = foldedForMatching(text);
        cached.searchText = std::move(text);
    }
    return cached.folded;
}

void ClipboardHistorySnapshotResolver::forgetFoldedSearchTextsMissingFrom(
    const std::vector<ClipboardHistoryEntry>& entries) {
    // Skips the sweep while the cache is no larger than the history. With 5 texts cached and 4
    // entries left, at least one text is outdated and the sweep runs.
    if (foldedSearchTexts_.size() <= entries.size()) {
        return;
    }
    // The views point into `entries`, which does not change during this call.
    std::unordered_set<std::string_view> ids;
    for (const auto& entry : entries) {
        ids.insert(entry.id);
    }
    std::erase_if(foldedSearchTexts_, [&ids](const auto& cached) { return !ids.contains(cached.first); });
}

ClipboardItemSnapshot ClipboardHistorySnapshotResolver::snapshot(const ClipboardHistoryEntry& entry) {
    assertMainThread();
    // Only texts are examined for links, image links and colours; for the other kinds those fields
    // stay empty.
    const bool isText = entry.resolvedKind() == ClipboardHistoryEntryKind::text;
    const auto webURL = isText ? ClipboardWebsiteURL::webURL(entry.text) : std::nullopt;

    std::optional<URL> imageURL;
    if (isText) {
        auto candidate = ClipboardPreviewResolver::remoteImageCandidate(entry.text);
        // The extension is lowercased before the lookup, so a link ending in ".PNG" is looked up
        // as "png". A candidate with another extension is treated as an ordinary link.
        if (candidate && clipboardPreviewImageExtensions().contains(text::lowercased(candidate->pathExtension()))) {
            imageURL = std::move(candidate);
        }
    }
    const auto imagePreview = imageURL ? previewResolver_.remoteImagePreview(*imageURL) : std::nullopt;
    const auto& previewsFolder = previewResolver_.remoteImagePreviewsDirectory();
    const auto imagePreviewPath = imagePreview ? pathIn(previewsFolder, imagePreview->filename) : std::nullopt;

    // An image link is its own preview, so no page preview is looked up for it.
    const auto linkPreview =
        webURL && !imageURL ? previewResolver_.linkPreview(entry.text) : std::optional<ClipboardWebsiteLinkPreview>();
    // The conditional yields a temporary optional, which this reference keeps alive to the end of
    // the function.
    const auto& thumbnailURL = linkPreview ? linkPreview->thumbnailURL : std::nullopt;
    const auto thumbnail = thumbnailURL ? previewResolver_.remoteImagePreview(*thumbnailURL) : std::nullopt;
    const auto thumbnailPath = thumbnail ? pathIn(previewsFolder, thumbnail->filename) : std::nullopt;

    const auto storedImagePath = entry.imageFilename ? pathIn(imagesDirectory_, *entry.imageFilename) : std::nullopt;
    // At most one of the two is set, since a thumbnail needs a link preview and image links have
    // none.
    const auto remoteLocalPath = imagePreviewPath ? imagePreviewPath : thumbnailPath;
    const auto thumbnailText = thumbnailURL ? std::optional(thumbnailURL->absoluteString()) : std::nullopt;

    std::optional<std::string> remotePreviewURL;
    // A remote address is given only while no downloaded picture exists. A page whose thumbnail is
    // not stored yet gives the thumbnail's address; a page without a thumbnail gives its website
    // icon, if there is one.
    if (!remoteLocalPath && !imageURL) {
        remotePreviewURL =
            thumbnailText ? thumbnailText : (webURL ? previewResolver_.websiteIcon(entry.text) : std::nullopt);
    }

    // A function rather than a value, so the workspace is asked only when no better picture was
    // found. It serves plain links without a thumbnail.
    const auto browserPath = [&]() -> std::optional<std::string> {
        if (!webURL || thumbnailText || imageURL) {
            return std::nullopt;
        }
        auto path = workspace_.applicationPath(preferredBrowserID);
        return path ? path : workspace_.applicationPathToOpen(*webURL);
    };
    // The order is stored image, downloaded picture, the file itself, the browser, the source
    // application. Each step runs only if the ones before it found nothing.
    auto localPreviewPath = storedImagePath ? storedImagePath : remoteLocalPath;
    if (!localPreviewPath) {
        localPreviewPath = entry.filePath;
    }
    if (!localPreviewPath) {
        localPreviewPath = browserPath();
    }
    if (!localPreviewPath) {
        localPreviewPath = sourceApplicationIconPath(entry, webURL.has_value());
    }

    // The detail image leaves out files and application icons, which serve only as the small
    // preview. The pixel size is the entry's own, or else that of the image link's preview; a
    // thumbnail's size is not used.
    ClipboardPreviewSnapshot preview{
        .parsedURL = webURL ? std::optional(webURL->absoluteString()) : std::nullopt,
        .imageURL = imageURL ? std::optional(imageURL->absoluteString()) : std::nullopt,
        .linkTitle = linkPreview ? linkPreview->title : std::nullopt,
        .localPreviewPath = std::move(localPreviewPath),
        .remotePreviewURL = std::move(remotePreviewURL),
        .detailImagePath = storedImagePath ? storedImagePath : remoteLocalPath,
        .previewPixelWidth =
            entry.pixelWidth ? entry.pixelWidth : (imagePreview ? imagePreview->pixelWidth : std::nullopt),
        .previewPixelHeight =
            entry.pixelHeight ? entry.pixelHeight : (imagePreview ? imagePreview->pixelHeight : std::nullopt),
    };
    return {
        .entry = entry,
        .preview = std::move(preview),
        .color = isText && !webURL ? ColorInterpreterService::interpret(entry.text) : std::nullopt,
        .intent = selectionIntent(entry, storedImagePath),
    };
}

std::optional<std::string>
ClipboardHistorySnapshotResolver::sourceApplicationIconPath(const ClipboardHistoryEntry& entry, bool hasWebURL) const {
    // Only texts that are not links get this icon, and the preference is asked last.
    if (hasWebURL || entry.resolvedKind() != ClipboardHistoryEntryKind::text || !capturesSourceApplicationIcons_()) {
        return std::nullopt;
    }
    if (entry.sourceApplicationIdentifier) {
        if (auto path = workspace_.applicationPath(*entry.sourceApplicationIdentifier)) {
            return path;
        }
    }
    // The recorded path is the second choice and is checked first, because the application may
    // have been moved or deleted since the copy.
    if (entry.sourceApplicationPath && workspace_.fileExists(*entry.sourceApplicationPath)) {
        return entry.sourceApplicationPath;
    }
    return std::nullopt;
}

} // namespace kestrovane
