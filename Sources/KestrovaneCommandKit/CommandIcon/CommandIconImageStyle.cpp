/*
 * Assembles the recipes for drawing an image: cut, corner radius, template colour and shadows.
 * Every shadow here is black and offset one point down, so they differ only in opacity and blur.
 * The app icon, the fetched image and its fallback share remoteIconShadow, which keeps the shadow
 * steady when the fallback gives way to the image.
 */
#include "KestrovaneCommandKit/CommandIcon/CommandIconImageStyle.hpp"

namespace kestrovane {
namespace {

IconShadow blackShadow(double opacity, double radius) {
    return {IconColor{SystemColor::black, opacity}, radius, 0, 1};
}

} // namespace

IconImageStyle appIconImageStyle() {
    return {IconImageClip::none, 0, std::nullopt, {remoteIconShadow()}};
}

IconImageStyle assetGlassImageStyle(bool isTemplate) {
    if (isTemplate) {
        return {IconImageClip::none, 0, IconColor{SystemColor::white}, {blackShadow(0.25, 1)}};
    }
    return {IconImageClip::none, 0, std::nullopt, {blackShadow(0.14, 1)}};
}

IconImageStyle clippedImageStyle(double cornerRadius) {
    return {IconImageClip::roundedRectangle, cornerRadius, std::nullopt, {}};
}

IconImageStyle templateImageStyle(const IconColor& color) {
    return {IconImageClip::none, 0, color, {}};
}

// The automatic mask takes the rounded-square path too; for a circle the given cornerRadius is
// dropped and the style holds 0.
IconImageStyle remoteImageStyle(CommandIconMask mask, double cornerRadius) {
    if (mask == CommandIconMask::circle) {
        return {IconImageClip::circle, 0, std::nullopt, {remoteIconShadow()}};
    }
    return {IconImageClip::roundedRectangle, cornerRadius, std::nullopt, {remoteIconShadow()}};
}

IconImageStyle remoteFallbackImageStyle() {
    return {IconImageClip::none, 0, std::nullopt, {remoteIconShadow()}};
}

IconShadow remoteIconShadow() {
    return blackShadow(0.12, 2);
}

IconShadow glassSymbolShadow() {
    return blackShadow(0.24, 1);
}

} // namespace kestrovane
