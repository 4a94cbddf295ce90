#pragma once

#include <QImage>
#include <QRgb>

namespace kestrovane {

// A monochrome image whose only meaning is its alpha: whoever draws it chooses the colour.
struct TemplateImage {
    QImage mask;

    // The mask's shape filled with `colour`; the colour's own alpha scales the mask's.
    [[nodiscard]] QImage tinted(QRgb colour) const;
};

} // namespace kestrovane
