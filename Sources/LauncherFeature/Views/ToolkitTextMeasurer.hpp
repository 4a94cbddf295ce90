#pragma once

#include "LauncherFeature/Scene/LauncherTextMeasurer.hpp"

#include <QFont>

namespace kestrovane {

// The views' system font for a layout rule's font.
[[nodiscard]] QFont toolkitFont(const LauncherFont& font);

// Measures with the fonts the views draw in, so layout rules match what is on screen.
// Needs the Qt GUI application; main thread only.
class ToolkitTextMeasurer final : public LauncherTextMeasurer {
public:
    [[nodiscard]] double width(std::string_view text, const LauncherFont& font) const override;
};

} // namespace kestrovane
