#pragma once

#include <cstddef>
#include <string_view>

namespace kestrovane {

// Where a text control's caret goes when the command behind a form gives the
// field other text than the control holds (it cleared, formatted or filled it).
// Positions count UTF-16 code units, as the views' text controls do.
namespace LauncherFormCaret {

// Before the same trailing text as before, else after the same leading text,
// else where it was, within the new text: a caret at the end stays at the end.
[[nodiscard]] std::size_t afterReplacement(std::u16string_view text, std::size_t caret,
                                           std::u16string_view replacement);

} // namespace LauncherFormCaret
} // namespace kestrovane
