#include "LauncherFeature/HUD/KestrovaneHUDSubtitleFitting.hpp"

#include "KestrovaneShared/Text/MostThatFit.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <string_view>
#include <vector>

namespace kestrovane::KestrovaneHUDSubtitleFitting {

namespace {

// The characters a path keeps at each end: enough to tell where it starts and what
// it names.
constexpr std::size_t shortestKept = 2;

struct PathSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The longest word holding a "/", without the punctuation that ends a sentence or
// a clause, nor the quotes around it.
PathSpan longestPath(std::string_view text) {
    PathSpan longest;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = std::min(text.find(' ', start), text.size());
        auto word = text.substr(start, end - start);
        std::size_t offset = start;
        while (!word.empty() && std::string_view("\"'(").find(word.front()) != std::string_view::npos) {
            word.remove_prefix(1);
            ++offset;
        }
        while (!word.empty() && std::string_view(".,;:!?\"')").find(word.back()) != std::string_view::npos) {
            word.remove_suffix(1);
        }
        if (word.find('/') != std::string_view::npos && word.size() > longest.length) {
            longest = {offset, word.size()};
        }
        start = end + 1;
    }
    return longest;
}

std::string joined(const std::vector<std::string_view>& characters, std::size_t from, std::size_t to) {
    std::string text;
    for (auto index = from; index < to; ++index) {
        text += characters[index];
    }
    return text;
}

} // namespace

std::string fitted(const std::string& subtitle, const std::function<bool(const std::string&)>& fits) {
    if (fits(subtitle)) {
        return subtitle;
    }
    const auto path = longestPath(subtitle);
    const auto characters = text::graphemes(std::string_view(subtitle).substr(path.offset, path.length));
    if (characters.size() <= 2 * shortestKept) {
        return subtitle;
    }
    const auto before = subtitle.substr(0, path.offset);
    const auto after = subtitle.substr(path.offset + path.length);
    // The path keeping `kept` characters: the larger half at its end, where the name is.
    const auto shortened = [&](std::size_t kept) {
        const auto head = kept / 2;
        const auto tail = kept - head;
        return before + joined(characters, 0, head) + "…" +
               joined(characters, characters.size() - tail, characters.size()) + after;
    };
    // The most characters that still fit.
    return shortened(text::mostThatFit(2 * shortestKept, characters.size(),
                                       [&](std::size_t kept) { return fits(shortened(kept)); }));
}

} // namespace kestrovane::KestrovaneHUDSubtitleFitting
