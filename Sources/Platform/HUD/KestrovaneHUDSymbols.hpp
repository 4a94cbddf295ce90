#pragma once

#include <QImage>
#include <QRgb>

#include <optional>
#include <string>

namespace kestrovane {

// The few named symbols the heads-up display draws ("mic.fill", "mic.slash.fill",
// "exclamationmark.triangle.fill"), shipped as SVG and drawn in one colour.
struct KestrovaneHUDSymbols {
    // The symbol at `pixelSize` square, ink in `colour`; none for an unknown name.
    [[nodiscard]] static std::optional<QImage> image(const std::string& name, int pixelSize, QRgb colour);
};

} // namespace kestrovane
