#pragma once

#include <functional>
#include <string>

namespace kestrovane {

// A heads-up subtitle made to fit its lines. Cutting a sentence at its end loses
// what the user needs most (why it failed, what to do); the one part that can lose
// its middle and stay readable is a path, so the longest path in the text gives up
// characters from its middle for an "…" until the text fits.
namespace KestrovaneHUDSubtitleFitting {

// `fits` says whether a text fits the subtitle's lines. A text that fits, or holds
// no path, comes back unchanged; so does one whose path cannot shrink enough, with
// the path at its shortest.
[[nodiscard]] std::string fitted(const std::string& subtitle, const std::function<bool(const std::string&)>& fits);

} // namespace KestrovaneHUDSubtitleFitting

} // namespace kestrovane
