/*
 * Ranks catalogue entries against a typed query. The index prepares the text of each extension
 * once; searchExtensions brings the query into the same form, adds up the score of each word per
 * entry and sorts the matches. Since comparisons are made on plain strings, both sides must go
 * through the same lower-casing and normalization.
 */
#include "StoreFeature/Catalog/RaycastStoreCatalogIndex.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <utility>

namespace kestrovane {
namespace {

// NFC comes last because lower-casing can itself leave a letter followed by a combining mark.
std::string searchForm(std::string_view text) {
    return text::nfc(text::lowercased(text));
}

std::unordered_set<std::string> searchForms(const std::vector<std::string>& texts) {
    std::unordered_set<std::string> forms;
    for (const auto& text : texts) {
        forms.insert(searchForm(text));
    }
    return forms;
}

bool anyContains(const std::unordered_set<std::string>& texts, std::string_view word) {
    return std::ranges::any_of(texts, [word](const std::string& text) { return text::contains(text, word); });
}

struct Match {
    const RaycastStoreExtension* extension;
    int total;
};

} // namespace

// Members are initialized in the order of their declaration, so `item` must stay declared first
// and `title` before `titleWords`. The texts are read from `item`, as the parameter has already
// been moved from.
RaycastStoreSearchEntry::RaycastStoreSearchEntry(RaycastStoreExtension extension)
    : item(std::move(extension)), title(searchForm(item.title)), titleWords(text::splitIntoWords(title)),
      packageName(searchForm(item.packageName)), slug(searchForm(item.slug)), description(searchForm(item.description)),
      author(searchForm(item.author.value_or(""))), categories(searchForms(item.categories)),
      keywords(searchForms(item.keywords)) {}

// The tests run from the best score down, and the first hit decides. With the title "color picker"
// and no hit in other fields, "color" gives 850, "pick" 720 and "icker" 250. A word inside both
// description and title gets 300.
std::optional<int> RaycastStoreSearchEntry::score(std::string_view word) const {
    if (word == title || word == packageName || word == slug) {
        return 1000;
    }
    if (text::hasPrefix(title, word) || text::hasPrefix(packageName, word) || text::hasPrefix(slug, word)) {
        return 850;
    }
    if (std::ranges::any_of(titleWords, [word](const std::string& each) { return text::hasPrefix(each, word); })) {
        return 720;
    }
    if (keywords.contains(std::string(word)) || categories.contains(std::string(word))) {
        return 650;
    }
    if (anyContains(keywords, word) || anyContains(categories, word)) {
        return 520;
    }
    if (text::contains(description, word) || text::contains(author, word)) {
        return 300;
    }
    if (text::contains(title, word) || text::contains(packageName, word) || text::contains(slug, word)) {
        return 250;
    }
    return std::nullopt;
}

RaycastStoreCatalogIndex::RaycastStoreCatalogIndex(std::vector<RaycastStoreExtension> catalogue)
    : extensions(std::move(catalogue)) {
    searchEntries.reserve(extensions.size());
    for (const auto& extension : extensions) {
        // Each entry holds its own copy of the extension, so no pointer into `extensions` can go
        // stale when the index is copied or moved.
        searchEntries.emplace_back(extension);
    }
}

std::vector<RaycastStoreExtension> searchExtensions(std::string_view query, const RaycastStoreCatalogIndex& index) {
    std::vector<std::string> words;
    for (const auto& word : text::splitAtWhitespace(text::lowercased(text::trimmed(query)))) {
        words.push_back(text::nfc(word));
    }
    if (words.empty()) {
        return index.extensions;
    }
    std::vector<Match> matches;
    for (const auto& entry : index.searchEntries) {
        int total = 0;
        // all_of stops at the first word without a score. The total is then incomplete, but it is
        // used only when all words matched.
        const bool matchesEveryWord = std::ranges::all_of(words, [&](const std::string& word) {
            const auto score = entry.score(word);
            total += score.value_or(0);
            return score.has_value();
        });
        if (matchesEveryWord) {
            // The pointer leads into the index, which outlives this call's use of it; the results
            // are copied out before returning.
            matches.push_back({&entry.item, total});
        }
    }
    // Scores of 850 and 300 make 1150 and come before 720 and 250, which make 970. The sort must
    // be stable to keep catalogue order for equal titles.
    std::ranges::stable_sort(matches, [](const Match& lhs, const Match& rhs) {
        if (lhs.total != rhs.total) {
            return lhs.total > rhs.total;
        }
        return text::localizedStandardCompare(lhs.extension->title, rhs.extension->title) < 0;
    });
    std::vector<RaycastStoreExtension> results;
    results.reserve(matches.size());
    for (const auto& match : matches) {
        results.push_back(*match.extension);
    }
    return results;
}

// With 45 results, an offset of 40 and a limit of 20 give 40 to 45; an offset of 60 gives the
// empty window 45 to 45. Clamping the limit before adding it keeps the sum from overflowing.
// `count` must not be negative.
RaycastStorePageWindow RaycastStorePageWindow::of(int count, int offset, int limit) {
    const int start = std::clamp(offset, 0, count);
    return {.start = start, .end = start + std::clamp(limit, 0, count - start)};
}

} // namespace kestrovane
