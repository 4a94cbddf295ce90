#pragma once

#include <string>
#include <vector>

namespace kestrovane {

// Raises top-level windows of running applications through the window manager
// (EWMH on X11).
namespace EwmhWindowActivator {

// Asks the window manager to activate the first managed window whose WM_CLASS
// instance or class matches one of `classNames` (compared without case); false
// when there is no X display or no such window.
bool activate(const std::vector<std::string>& classNames);

} // namespace EwmhWindowActivator

} // namespace kestrovane
