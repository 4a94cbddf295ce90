#pragma once

#include <cstddef>

namespace kestrovane::text {

// The largest count from `fitting`, which fits, up to but not including `tooMany`,
// which does not, for which `fits(count)` holds; found by halving, so fewer must
// always fit once more do.
template <typename Fits> std::size_t mostThatFit(std::size_t fitting, std::size_t tooMany, Fits&& fits) {
    while (tooMany - fitting > 1) {
        const auto middle = fitting + (tooMany - fitting) / 2;
        if (fits(middle)) {
            fitting = middle;
        } else {
            tooMany = middle;
        }
    }
    return fitting;
}

} // namespace kestrovane::text
