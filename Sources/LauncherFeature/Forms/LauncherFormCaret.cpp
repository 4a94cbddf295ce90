/*
 * Places the caret by comparing the text on each side of the old position with the replacement,
 * the trailing side first.
 */
#include "LauncherFeature/Forms/LauncherFormCaret.hpp"

#include <algorithm>

namespace kestrovane::LauncherFormCaret {

std::size_t afterReplacement(std::u16string_view text, std::size_t caret, std::u16string_view replacement) {
    caret = std::min(caret, text.size());
    // With "1234", caret 2 and replacement "1,234", the tail "34" matches and gives 5 - 2 = 3. An
    // empty tail matches any replacement.
    if (const auto after = text.substr(caret); replacement.ends_with(after)) {
        return replacement.size() - after.size();
    }
    if (replacement.starts_with(text.substr(0, caret))) {
        return caret;
    }
    return std::min(caret, replacement.size());
}

} // namespace kestrovane::LauncherFormCaret
