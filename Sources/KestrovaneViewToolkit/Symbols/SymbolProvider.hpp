#pragma once

#include <QColor>
#include <QImage>

#include <string>

namespace kestrovane::SymbolProvider {

// Whether a symbol of this name ships with the program.
[[nodiscard]] bool contains(const std::string& name);

// The symbol `pixelSize` pixels square, its ink in `colour`; a neutral dashed square
// for a name no symbol has (extensions may name anything).
[[nodiscard]] QImage image(const std::string& name, int pixelSize, const QColor& colour);

} // namespace kestrovane::SymbolProvider
