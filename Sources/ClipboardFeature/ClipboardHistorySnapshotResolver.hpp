#pragma once

#include "ClipboardFeature/ClipboardHistoryResolvers.hpp"
#include "ClipboardFeature/ClipboardWorkspaceClient.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrovane {

class ClipboardPreviewResolver;

// Turns history entries into what the launcher shows: what each entry is (link,
// image link, colour, stored image, file, text), its icon, its detail image and
// what choosing it copies; and filters the history by the launcher's query. It
// only reads caches and checks files; fetching is the preview resolver's. Each
// entry's search text is folded once and kept while the entry is in the history,
// so a query over a long history costs substring searches only. Main thread only.
class ClipboardHistorySnapshotResolver final : public ClipboardSnapshotResolving {
public:
    struct Dependencies {
        ClipboardPreviewResolver& previewResolver;
        ClipboardWorkspaceClient workspace;
        std::filesystem::path imagesDirectory;
        // Asked at every use, so a changed preference applies to the next query.
        std::function<bool()> capturesSourceApplicationIcons;
    };

    explicit ClipboardHistorySnapshotResolver(Dependencies dependencies);

    // The entries whose search text holds every word of the query, folded alike;
    // at most `limit`, in entry order. Only those are resolved.
    [[nodiscard]] std::vector<ClipboardItemSnapshot> snapshots(const std::vector<ClipboardHistoryEntry>& entries,
                                                               std::string_view query, std::size_t limit) override;
    [[nodiscard]] ClipboardItemSnapshot snapshot(const ClipboardHistoryEntry& entry);

    // What the query is matched against: the text and the application of a text,
    // words for pictures beside an image's source, a file's path.
    [[nodiscard]] static std::string searchText(const ClipboardHistoryEntry& entry);
    // The query's words, folded for matching.
    [[nodiscard]] static std::vector<std::string> queryTokens(std::string_view query);
    // `text` folded as query words are: case and diacritics, then lower case.
    [[nodiscard]] static std::string foldedForMatching(std::string_view text);

private:
    struct FoldedSearchText {
        std::string searchText;
        std::string folded;
    };

    [[nodiscard]] const std::string& foldedSearchText(const ClipboardHistoryEntry& entry);
    // Forgets the entries no longer in the history.
    void forgetFoldedSearchTextsMissingFrom(const std::vector<ClipboardHistoryEntry>& entries);
    [[nodiscard]] std::optional<std::string> sourceApplicationIconPath(const ClipboardHistoryEntry& entry,
                                                                       bool hasWebURL) const;

    ClipboardPreviewResolver& previewResolver_;
    ClipboardWorkspaceClient workspace_;
    std::filesystem::path imagesDirectory_;
    std::function<bool()> capturesSourceApplicationIcons_;
    std::unordered_map<std::string, FoldedSearchText> foldedSearchTexts_;
};

} // namespace kestrovane
