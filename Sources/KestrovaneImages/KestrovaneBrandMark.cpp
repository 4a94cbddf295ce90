/*
 * Loads the brand marks from the program's compiled-in resources, a PNG and an SVG, scaled to the
 * requested size and wrapped as masks that take their colour when drawn.
 */
#include "KestrovaneImages/KestrovaneBrandMark.hpp"

#include "KestrovaneImages/BoundedImageReader.hpp"
#include "KestrovaneImages/KestrovaneImagesBundle.hpp"

namespace kestrovane {

namespace {

std::optional<TemplateImage> brandImage(const char* resource, const char* extension, QSize size) {
    const auto path = KestrovaneImagesBundle::resourcePath(resource, extension);
    if (!path) {
        return std::nullopt;
    }
    BoundedImageReader reader(*path);
    auto image = reader.readScaled(size);
    // An image that fails to decode ends like a missing resource, so callers have one empty case
    // to handle.
    if (!image) {
        return std::nullopt;
    }
    return TemplateImage{*image};
}

} // namespace

std::optional<TemplateImage> KestrovaneBrandMark::image(QSize size) {
    return brandImage("KestrovaneBrandMark", "png", size);
}

std::optional<TemplateImage> KestrovaneFilledBrandMark::image(QSize size) {
    return brandImage("KestrovaneFilledBrandMark", "svg", size);
}

} // namespace kestrovane
