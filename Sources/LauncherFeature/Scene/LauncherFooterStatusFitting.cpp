#include "LauncherFeature/Scene/LauncherFooterStatusFitting.hpp"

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
    const auto lead = text::graphemes(std::string_view(title).substr(0, split));
    const auto reason = title.substr(split);
    const auto shortened = [&](std::size_t kept) {
        std::string text;
        for (std::size_t index = 0; index < kept; ++index) {
            text += lead[index];
        }
        return std::string(text::trimmed(text)) + "…" + reason;
    };
    // The most characters of the lead that still fit; fewer always fit once more do.
    std::size_t fitting = 0;
    std::size_t tooMany = lead.size();
    while (tooMany - fitting > 1) {
        const auto middle = fitting + (tooMany - fitting) / 2;
        if (fits(shortened(middle))) {
            fitting = middle;
        } else {
            tooMany = middle;
        }
    }
    return shortened(fitting);
}

} // namespace kestrovane::LauncherFooterStatusFitting
