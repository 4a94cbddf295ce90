/*
 * Places tags in one pass, moving a cursor right and dropping it by the tallest tag of each
 * finished line.
 */
#include "LauncherFeature/Detail/DetailMetadataTagLayout.hpp"

#include <algorithm>

namespace kestrovane {

DetailMetadataTagLayout::Arrangement
DetailMetadataTagLayout::arrangement(double maximumWidth, const std::vector<DetailMetadataSize>& tagSizes) const {
    Arrangement result;
    result.offsets.reserve(tagSizes.size());
    double x = 0;
    double y = 0;
    double lineHeight = 0;
    double widest = 0;
    for (const auto& size : tagSizes) {
        // At width 100 and spacing 5, tags 60 and 40 wide break: the second would end at 105.
        if (x > 0 && x + size.width > maximumWidth) {
            y += lineHeight + spacing;
            lineHeight = 0;
            x = 0;
        }
        result.offsets.push_back({x, y});
        lineHeight = std::max(lineHeight, size.height);
        x += size.width + spacing;
        widest = std::max(widest, x - spacing);
    }
    // A tag wider than the limit does not widen the reported size.
    result.size = {std::min(maximumWidth, widest), y + lineHeight};
    return result;
}

} // namespace kestrovane
