#include "LauncherFeature/Search/CommandSearchTable.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneCommandKit/LauncherTokenScore.hpp"

#include <algorithm>
#include <span>

namespace kestrovane {
namespace {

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
    signatures_.reserve(commands.size());
    rows_.reserve(commands.size());
    for (const auto& command : commands) {
        const auto& index = command.search().index();
        signatures_.push_back(SearchTextSignature::of(index));
        Row row{.priority = command.search().priority(),
                .firstText = static_cast<std::uint32_t>(texts_.size()),
                .wordCount = static_cast<std::uint32_t>(index.titleWords.size()),
                .keywordCount = static_cast<std::uint32_t>(index.keywords.size()),
                .categoryOrder = sortOrder(command.identity().category)};
        forEachText(index, [this](const std::string& text) {
            const auto start = characters_.size();
            characters_ += text;
            texts_.emplace_back(characters_.data() + start, text.size());
        });
        rows_.push_back(row);
    }
}

std::optional<int> CommandSearchTable::score(std::size_t position, std::string_view token) const {
    const auto& row = rows_[position];
    const std::span<const std::string_view> texts(texts_.data() + row.firstText,
                                                  std::size_t{2} + row.wordCount + row.keywordCount);
    return launcherTokenScore(texts.front(), texts.subspan(1, row.wordCount),
                              texts.subspan(1 + row.wordCount, row.keywordCount), texts.back(), token);
}

} // namespace kestrovane
