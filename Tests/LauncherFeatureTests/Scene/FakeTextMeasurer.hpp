#pragma once

#include "LauncherFeature/Scene/LauncherTextMeasurer.hpp"

#include <string_view>

namespace kestrovane::test {

// Every byte is 10.25 points wide in the query font, so rounding up shows; any
// other font measures nothing.
class FakeTextMeasurer final : public LauncherTextMeasurer {
public:
    [[nodiscard]] double width(std::string_view text, const LauncherFont& font) const override {
        const bool isQueryFont = font == LauncherFont{.size = 21, .weight = LauncherFontWeight::regular};
        return isQueryFont ? 10.25 * static_cast<double>(text.size()) : 0;
    }
};

} // namespace kestrovane::test
