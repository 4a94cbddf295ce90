#pragma once

#include <cstddef>

namespace kestrovane {

// Matches a whole sequence of items against a pattern of elements, where a star element
// takes any run of items (none included) and every other element exactly one item, as
// `matchesOne(element, item)` says. Greedy with one backtrack point: a later star can
// absorb whatever an earlier one would, so only the most recent star needs retrying,
// which keeps the cost at elements times items whatever the pattern.
template <typename IsStar, typename MatchesOne>
[[nodiscard]] bool wildcardWalk(std::size_t elementCount, std::size_t itemCount, IsStar isStar, MatchesOne matchesOne) {
    std::size_t element = 0;
    std::size_t item = 0;
    std::size_t starElement = elementCount;
    std::size_t starItem = 0;
    while (item < itemCount) {
        if (element < elementCount && isStar(element)) {
            starElement = element++;
            starItem = item;
        } else if (element < elementCount && matchesOne(element, item)) {
            ++element;
            ++item;
        } else if (starElement < elementCount) {
            element = starElement + 1;
            item = ++starItem;
        } else {
            return false;
        }
    }
    while (element < elementCount && isStar(element)) {
        ++element;
    }
    return element == elementCount;
}

} // namespace kestrovane
