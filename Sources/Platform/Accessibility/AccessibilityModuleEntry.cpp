/*
 * Exports the factory through which the accessibility backend module hands out its AT-SPI tree.
 */
#include "Platform/Accessibility/AtspiAccessibilityTree.hpp"
#include "Platform/Modules/AccessibilityBackendModule.hpp"
#include "Platform/Modules/BackendModuleExport.hpp"

KESTROVANE_BACKEND_MODULE_FACTORY std::unique_ptr<kestrovane::BusAccessibilityTree>
kestrovaneMakeAccessibilityTree(std::chrono::milliseconds timeout) {
    return std::make_unique<kestrovane::AtspiAccessibilityTree>(timeout);
}

// Stops the build if the factory's signature drifts from the type the module interface declares.
static_assert(
    std::is_same_v<decltype(kestrovaneMakeAccessibilityTree), kestrovane::AccessibilityBackendModule::Factory>);
