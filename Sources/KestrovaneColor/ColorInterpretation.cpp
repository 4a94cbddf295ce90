/*
 * Hashes a colour interpretation over the same fields its defaulted equality compares; a field
 * added to the struct counts in the hash only once it is listed here.
 */
#include "KestrovaneColor/ColorInterpretation.hpp"

std::size_t
std::hash<kestrovane::ColorInterpretation>::operator()(const kestrovane::ColorInterpretation& value) const noexcept {
    return kestrovane::hashing::of(value.sourceText, value.sourceFormatName, value.canonicalHex, value.displayName,
                                   value.displayNameIsApproximate, value.rgbText, value.hslText, value.displayP3Text,
                                   value.lchText, value.oklchText, value.nsColorText, value.uiColorText, value.red,
                                   value.green, value.blue, value.alpha);
}
