#pragma once

#include "Platform/Modules/BackendModule.hpp"
#include "Platform/Modules/BusAccessibilityTree.hpp"

#include <chrono>
#include <memory>

namespace kestrovane {

// The accessibility bus's back-end module, kestrovane-accessibility: libatspi and GObject.
namespace AccessibilityBackendModule {

// A tree whose calls wait at most `timeout`.
using Factory = std::unique_ptr<BusAccessibilityTree>(std::chrono::milliseconds timeout);

inline const BackendModuleDescription description{.title = "accessibility",
                                                  .fileName = "kestrovane-accessibility.so",
                                                  .factorySymbol = "kestrovaneMakeAccessibilityTree"};

// The process's one, found where the program's modules live.
[[nodiscard]] BackendModule& live();

} // namespace AccessibilityBackendModule
} // namespace kestrovane
