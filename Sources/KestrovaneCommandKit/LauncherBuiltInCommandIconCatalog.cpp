/*
 * Defines the icons of some built-in commands once, as shared constants, so that every place that
 * draws one of these commands can use the same symbol and tint.
 */
#include "KestrovaneCommandKit/LauncherBuiltInCommandIconCatalog.hpp"

namespace kestrovane {

// Only the symbol and tint are named; any other member of the icon keeps its default.
const LauncherCommandIcon LauncherBuiltInCommandIconCatalog::store{.systemImage = "storefront.fill",
                                                                   .tint = CommandIconTint::red};
const LauncherCommandIcon LauncherBuiltInCommandIconCatalog::schedule{.systemImage = "calendar",
                                                                      .tint = CommandIconTint::magenta};
const LauncherCommandIcon LauncherBuiltInCommandIconCatalog::clipboardHistory{.systemImage = "doc.on.clipboard",
                                                                              .tint = CommandIconTint::blue};
// Shares its tint with the clipboard history, so only the symbol tells the two apart.
const LauncherCommandIcon LauncherBuiltInCommandIconCatalog::camera{.systemImage = "camera.fill",
                                                                    .tint = CommandIconTint::blue};
const LauncherCommandIcon LauncherBuiltInCommandIconCatalog::confetti{.systemImage = "party.popper.fill",
                                                                      .tint = CommandIconTint::magenta};

} // namespace kestrovane
