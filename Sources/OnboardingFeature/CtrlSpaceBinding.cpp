/*
 * Decides whether a written shortcut means Ctrl+Space by trimming it and handing it to one of two
 * parsers, chosen by whether it begins with '<'. Both refuse at the first modifier that is not a
 * spelling of Control, and both need at least one modifier and the key "space". They work on views
 * into the caller's text and copy nothing.
 */
#include "OnboardingFeature/CtrlSpaceBinding.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace kestrovane {
namespace {

bool equalsIgnoringCase(std::string_view left, std::string_view right) {
    // The casts matter because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    return std::ranges::equal(left, right, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

bool isControl(std::string_view modifier) {
    constexpr std::array<std::string_view, 3> names = {"control", "ctrl", "primary"};
    return std::ranges::any_of(names, [modifier](std::string_view name) { return equalsIgnoringCase(modifier, name); });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

// "<Control>space": every bracketed modifier, then the key.
bool gtkBindsCtrlSpace(std::string_view binding) {
    int controls = 0;
    while (!binding.empty() && binding.front() == '<') {
        const auto end = binding.find('>');
        if (end == std::string_view::npos) {
            return false;
        }
        // For "<Control>space" the '>' is at 8, so the 7 characters from 1 are "Control"; removing
        // 9 then leaves "space".
        if (!isControl(binding.substr(1, end - 1))) {
            return false;
        }
        ++controls;
        binding.remove_prefix(end + 1);
    }
    // "<Control>" alone fails here because the key left over is empty.
    return controls > 0 && equalsIgnoringCase(binding, "space");
}

// "Ctrl+Space": modifiers joined by '+', the key last.
bool plusJoinedBindsCtrlSpace(std::string_view binding) {
    // The last '+' splits off the key. Blanks around it are not removed, so "Ctrl + Space" is
    // refused.
    const auto separator = binding.rfind('+');
    if (separator == std::string_view::npos || !equalsIgnoringCase(binding.substr(separator + 1), "space")) {
        return false;
    }
    auto modifiers = binding.substr(0, separator);
    int controls = 0;
    while (!modifiers.empty()) {
        const auto next = modifiers.find('+');
        // With no further '+', the count is npos and substr takes the rest as the last modifier.
        if (!isControl(modifiers.substr(0, next))) {
            return false;
        }
        ++controls;
        modifiers = next == std::string_view::npos ? std::string_view() : modifiers.substr(next + 1);
    }
    // "+Space" has an empty modifier part, skips the loop and is refused here.
    return controls > 0;
}

} // namespace

bool bindsCtrlSpace(std::string_view binding) {
    // Trimming comes first, as a leading blank would hide the '<' that picks the parser.
    binding = trimmed(binding);
    if (binding.starts_with('<')) {
        return gtkBindsCtrlSpace(binding);
    }
    return plusJoinedBindsCtrlSpace(binding);
}

} // namespace kestrovane
