/*
 * Copies the search texts, signatures and ranking keys of a list of commands into flat arrays
 * once, then answers queries from those arrays alone. The constructor walks the commands twice,
 * first to size the storage and then to fill it. A search first narrows the positions by
 * signature, then asks for the score of each token at those that remain. The position of a command
 * in the input list ties its row, signature words and texts together.
 */
#include "LauncherFeature/Search/CommandSearchTable.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneCommandKit/LauncherTokenScore.hpp"

#include <algorithm>
#include <numeric>
#include <span>

namespace kestrovane {
namespace {

// The order of these visits is the text layout that score() slices by, so a change here needs the
// same change there.
template <typename Visit> void forEachText(const LauncherCommandSearchIndex& index, Visit&& visit) {
    visit(index.title);
    std::for_each(index.titleWords.begin(), index.titleWords.end(), visit);
    std::for_each(index.keywords.begin(), index.keywords.end(), visit);
    visit(index.subtitle);
}

} // namespace

CommandSearchTable::CommandSearchTable(const std::vector<LauncherCommand>& commands) {
    std::size_t characterCount = 0;
    std::size_t textCount = 0;
    for (const auto& command : commands) {
        forEachText(command.search().index(), [&](const std::string& text) {
            characterCount += text.size();
            ++textCount;
        });
    }
    // Reserved in full so the views stay valid while the texts are appended.
    characters_.reserve(characterCount);
    texts_.reserve(textCount);
    signatureWords_.resize(SearchTextSignature::wordCount * commands.size());
    rows_.reserve(commands.size());
    for (const auto& command : commands) {
        const auto& index = command.search().index();
        const auto signature = SearchTextSignature::of(index);
        for (std::size_t word = 0; word < SearchTextSignature::wordCount; ++word) {
            // The row is pushed last, so rows_.size() is still this command's position. With 3
            // commands, word 1 of the command at position 2 goes to 1 * 3 + 2 = 5.
            signatureWords_[word * commands.size() + rows_.size()] = signature.word(word);
        }
        // Built before the texts are appended, so firstText is the index its title is about to
        // take.
        Row row{.priority = command.search().priority(),
                .firstText = static_cast<std::uint32_t>(texts_.size()),
                .wordCount = static_cast<std::uint32_t>(index.titleWords.size()),
                .keywordCount = static_cast<std::uint32_t>(index.keywords.size()),
                .category = command.identity().category};
        forEachText(index, [this](const std::string& text) {
            const auto start = characters_.size();
            characters_ += text;
            texts_.emplace_back(characters_.data() + start, text.size());
        });
        rows_.push_back(row);
    }
}

std::vector<std::uint32_t> CommandSearchTable::positionsThatMayMatch(const SearchTextSignature& query) const {
    const auto count = static_cast<std::uint32_t>(rows_.size());
    std::vector<std::uint32_t> positions(count);
    std::iota(positions.begin(), positions.end(), 0U);
    for (std::size_t word = 0; word < SearchTextSignature::wordCount; ++word) {
        const auto wanted = query.word(word);
        if (wanted == 0) {
            // A word without wanted bits would let every position through, so its column is not
            // read. A query with no bits at all returns every position.
            continue;
        }
        // Written whether kept or not and the end moved on only when kept: no branch
        // to mispredict on the half of the commands that pass.
        const auto* column = signatureWords_.data() + word * count;
        std::size_t kept = 0;
        // Compacts in place: `kept` never runs ahead of the read, so no unread position is
        // overwritten. If only 1 and 3 of 0, 1, 2, 3 pass, the list becomes 1, 3.
        for (const auto position : positions) {
            positions[kept] = position;
            kept += (column[position] & wanted) == wanted ? 1 : 0;
        }
        positions.resize(kept);
    }
    return positions;
}

std::optional<int> CommandSearchTable::score(std::size_t position, std::string_view token) const {
    const auto& row = rows_[position];
    // The 2 counts the title and the subtitle. With 2 title words and 3 keywords the span holds 7
    // texts: title at 0, words at 1 and 2, keywords at 3 to 5, subtitle at 6.
    const std::span<const std::string_view> texts(texts_.data() + row.firstText,
                                                  std::size_t{2} + row.wordCount + row.keywordCount);
    return launcherTokenScore(texts.front(), texts.subspan(1, row.wordCount),
                              texts.subspan(1 + row.wordCount, row.keywordCount), texts.back(), token);
}

} // namespace kestrovane
