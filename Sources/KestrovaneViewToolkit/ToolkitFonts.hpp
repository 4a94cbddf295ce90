#pragma once

#include <QFont>

namespace kestrovane {

// The desktop's UI font at `pixelSize` (a point of the views is a logical pixel) and `weight`.
[[nodiscard]] QFont systemFont(int pixelSize, QFont::Weight weight = QFont::Normal);

} // namespace kestrovane
