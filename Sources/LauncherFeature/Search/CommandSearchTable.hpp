#pragma once

#include "KestrovaneCommandKit/CommandCategory.hpp"
#include "LauncherFeature/Search/SearchTextSignature.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class LauncherCommand;

// The catalogue's search texts and ranking keys packed side by side, in catalogue
// order. A keystroke reads only this table, never the commands themselves, which
// lie scattered over the heap; at tens of thousands of commands those reads, not
// the string tests, were the cost.
class CommandSearchTable {
public:
    explicit CommandSearchTable(const std::vector<LauncherCommand>& commands);
    CommandSearchTable(const CommandSearchTable&) = delete;
    CommandSearchTable& operator=(const CommandSearchTable&) = delete;

    // The positions, in order, of the commands that may hold every byte and pair of
    // the query. A query's few bits lie in one or two of a signature's words, and the
    // signatures are kept word by word, so the scan reads only those words' columns.
    [[nodiscard]] std::vector<std::uint32_t> positionsThatMayMatch(const SearchTextSignature& query) const;
    // The same score the command's own search metadata gives the token.
    [[nodiscard]] std::optional<int> score(std::size_t position, std::string_view token) const;
    [[nodiscard]] std::int64_t priority(std::size_t position) const { return rows_[position].priority; }
    [[nodiscard]] CommandCategory category(std::size_t position) const { return rows_[position].category; }
    [[nodiscard]] int categoryOrder(std::size_t position) const { return sortOrder(category(position)); }

private:
    // Apart from the signature columns, which every keystroke scans end to end, the
    // rows are read only for the commands that pass them.
    struct Row {
        std::int64_t priority;
        std::uint32_t firstText; // title, its words, the keywords, then the subtitle
        std::uint32_t wordCount;
        std::uint32_t keywordCount;
        CommandCategory category;
    };

    std::string characters_;              // every text, back to back
    std::vector<std::string_view> texts_; // views into characters_
    // Word `w` of every command's signature, then word `w + 1`: signatureWords_[w * size + position].
    std::vector<std::uint64_t> signatureWords_;
    std::vector<Row> rows_;
};

} // namespace kestrovane
