#pragma once

#include "Platform/Confetti/ConfettiEmitterConfiguration.hpp"

#include <QSizeF>
#include <QVariantList>

namespace kestrovane {

// The emitter view's input: both layers for a screen of `size`, in the units Qt
// Quick Particles take (pixels, milliseconds, degrees clockwise with y down).
[[nodiscard]] QVariantList confettiEmitterViewLayers(QSizeF size, const ConfettiEmitterLayer::Uniform& uniform);

} // namespace kestrovane
