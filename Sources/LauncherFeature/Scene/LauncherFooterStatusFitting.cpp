/*
 * Shortens a failure title that is too long, cutting in front of its first separator. fitted
 * builds candidates with more or fewer leading characters and lets a search try them against the
 * caller's fits, so measuring text stays with the caller.
 */
#include "LauncherFeature/Scene/LauncherFooterStatusFitting.hpp"

#include "KestrovaneShared/Text/MostThatFit.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <string_view>
#include <vector>

namespace kestrovane::LauncherFooterStatusFitting {

namespace {

constexpr std::string_view separator = " — ";

} // namespace

std::string fitted(const std::string& title, const std::function<bool(const std::string&)>& fits) {
    const auto split = title.find(separator);
    if (split == std::string::npos || fits(title)) {
        return title;
    }
    // Whole graphemes are counted, so a cut never falls inside an accented letter or an emoji.
    const auto lead = text::graphemes(std::string_view(title).substr(0, split));
    const auto reason = title.substr(split);
    const auto shortened = [&](std::size_t kept) {
        std::string text;
        for (std::size_t index = 0; index < kept; ++index) {
            text += lead[index];
        }
        // Trimming closes the gap that a cut after a space would leave: keeping six characters of
        // "Could not load" gives "Could…".
        return std::string(text::trimmed(text)) + "…" + reason;
    };
    // The most characters of the lead that still fit.
    return shortened(text::mostThatFit(0, lead.size(), [&](std::size_t kept) { return fits(shortened(kept)); }));
}

} // namespace kestrovane::LauncherFooterStatusFitting
