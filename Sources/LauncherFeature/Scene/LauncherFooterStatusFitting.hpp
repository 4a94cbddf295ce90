#pragma once

#include <functional>
#include <string>

namespace kestrovane {

// A footer status title made to fit its one line. A failure reads "what failed — why"
// ("Could not load the data — fetch failed"): cut at its end it loses the why, which is
// what the user needs, so the part before the " — " gives up characters from its end
// for an "…" until the whole fits, and the reason stays whole.
namespace LauncherFooterStatusFitting {

// `fits` says whether a text fits the line. A text that fits, or has no " — ", comes
// back unchanged; one whose reason does not fit even beside a bare "…" comes back with
// the lead at "…", for the view to cut the rest.
[[nodiscard]] std::string fitted(const std::string& title, const std::function<bool(const std::string&)>& fits);

} // namespace LauncherFooterStatusFitting

} // namespace kestrovane
