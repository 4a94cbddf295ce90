/*
 * Converts panel rectangles to and from their stored text and computes where a panel goes on a
 * screen. What rectangleString prints for finite values, parseRectangleString reads back.
 */
#include "LauncherFeature/Panel/LauncherPanelGeometry.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kestrovane {
namespace {

// Numbers as the rectangle string prints them: integers without a fraction.
std::string numberText(double value) {
    // The finite and size checks come before the cast because converting a double outside the
    // range of long long is undefined. 690.0 prints as "690".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // which fits in 32 characters.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string rectangleString(const ScreenRect& rect) {
    return "{{" + numberText(rect.x) + ", " + numberText(rect.y) + "}, {" + numberText(rect.width) + ", " +
           numberText(rect.height) + "}}";
}

std::optional<ScreenRect> parseRectangleString(std::string_view text) {
    std::array<double, 4> values{};
    std::size_t found = 0;
    std::size_t position = 0;
    const auto skip = [&](std::string_view characters) {
        while (position < text.size() && characters.find(text[position]) != std::string_view::npos) {
            ++position;
        }
    };
    // Skips spaces first and consumes the character only on a match.
    const auto expect = [&](char character) {
        skip(" ");
        if (position < text.size() && text[position] == character) {
            ++position;
            return true;
        }
        return false;
    };
    if (!expect('{') || !expect('{')) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < 4; ++index) {
        skip(" ");
        const auto result = std::from_chars(text.data() + position, text.data() + text.size(), values[index]);
        // from_chars also accepts "inf" and "nan", so a successful read still needs the finite
        // check.
        if (result.ec != std::errc() || !std::isfinite(values[index])) {
            return std::nullopt;
        }
        position = static_cast<std::size_t>(result.ptr - text.data());
        ++found;
        // A comma follows x and width, a closing brace follows y and height; after y the next pair
        // must also be opened.
        const char separator = index == 1 ? '}' : index == 3 ? '}' : ',';
        if (!expect(separator)) {
            return std::nullopt;
        }
        if (index == 1 && (!expect(',') || !expect('{'))) {
            return std::nullopt;
        }
    }
    if (!expect('}') || found != 4) {
        return std::nullopt;
    }
    // Trailing spaces are fine, any other leftover text rejects the whole string.
    skip(" ");
    if (position != text.size()) {
        return std::nullopt;
    }
    return ScreenRect{values[0], values[1], values[2], values[3]};
}

ScreenRect LauncherPanelPlacementPolicy::placedFrame(const ScreenRect& visibleFrame) const {
    // A visible frame narrower than the 48-point margin gets a panel as wide as the frame.
    const double availableWidth = visibleFrame.width - 48 > 0 ? visibleFrame.width - 48 : visibleFrame.width;
    const double width = std::max(0.0, std::min(availableWidth, preferredSize.width));
    const double height = std::min(std::max(visibleFrame.height - 32, 0.0), preferredSize.height);
    // y points up, so the top offset is subtracted. For a 1920 by 1080 frame at the origin and the
    // default size, x is 960 - 345 = 615 and y is 1080 - 545 - 151.2 = 383.8.
    return {visibleFrame.midX() - width / 2, visibleFrame.maxY() - height - 0.14 * visibleFrame.height, width, height};
}

} // namespace kestrovane
