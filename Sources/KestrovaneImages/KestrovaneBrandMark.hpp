#pragma once

#include "KestrovaneImages/TemplateImage.hpp"

#include <QSize>

#include <optional>

namespace kestrovane {

// The launcher's mark, drawn by the search header's logo, the account panel, the
// onboarding windows and the tray icon in the colour of their choosing.
struct KestrovaneBrandMark {
    // The mark at exactly `size` pixels; nothing when its resource cannot be read.
    [[nodiscard]] static std::optional<TemplateImage> image(QSize size);
};

// The filled variant of the mark: a tile with the mark cut out.
struct KestrovaneFilledBrandMark {
    [[nodiscard]] static std::optional<TemplateImage> image(QSize size);
};

} // namespace kestrovane
