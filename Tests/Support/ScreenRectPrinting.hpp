#pragma once

#include "KestrovaneShared/Desktop/ScreenRect.hpp"

#include <ostream>

namespace kestrovane {

// How GoogleTest shows desktop geometry in a failed expectation.
inline void PrintTo(const ScreenPoint& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(const ScreenRect& rect, std::ostream* out) {
    *out << '(' << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ')';
}

} // namespace kestrovane
