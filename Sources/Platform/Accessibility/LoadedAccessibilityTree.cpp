/*
 * Forwards accessibility queries to a tree created on demand by a backend module. Each call first
 * passes through loaded(), which asks the module for its factory once and keeps the resulting
 * tree. Without a tree the calls still work and give neutral answers: false, an empty list, no
 * value, a default element or the role "other". Callers therefore need no separate check for the
 * backend, but cannot tell its absence from an element that has nothing to report.
 */
#include "Platform/Accessibility/LoadedAccessibilityTree.hpp"

#include "Platform/Accessibility/AccessibilityBackendModule.hpp"

namespace kestrovane {

LoadedAccessibilityTree::LoadedAccessibilityTree(BackendModule& module, std::chrono::milliseconds timeout)
    : module_(module), timeout_(timeout) {}

LoadedAccessibilityTree::~LoadedAccessibilityTree() = default;

// The result may be null, so each caller tests it before use. The pointer stays owned by tree_ and
// must not be deleted or kept beyond this object.
BusAccessibilityTree* LoadedAccessibilityTree::loaded() {
    if (!hasTriedLoading_) {
        // Set before the attempt, so a missing module or factory is not looked up again on each
        // query. The price is that a backend that becomes available later is not picked up by this
        // object.
        hasTriedLoading_ = true;
        if (auto* make = module_.factoryOrNull<AccessibilityBackendModule::Factory>("accessibility")) {
            tree_ = make(timeout_);
        }
    }
    return tree_.get();
}

void LoadedAccessibilityTree::setTimeout(std::chrono::milliseconds timeout) {
    // Stored before loaded() runs, because a first call here creates the tree with timeout_. A
    // tree that already exists gets the new value through its own setter instead. When loading
    // fails, the stored value has no further effect.
    timeout_ = timeout;
    if (auto* tree = loaded()) {
        tree->setTimeout(timeout);
    }
}

bool LoadedAccessibilityTree::isReachable() {
    auto* tree = loaded();
    // Reachable needs both a loaded backend and a positive answer from it, so false covers a
    // missing module as well as a bus that does not answer.
    return tree && tree->isReachable();
}

std::vector<AccessibilityApplication> LoadedAccessibilityTree::applications() {
    auto* tree = loaded();
    return tree ? tree->applications() : std::vector<AccessibilityApplication>{};
}

AccessibilityRole LoadedAccessibilityTree::role(const AccessibilityElement& element) {
    auto* tree = loaded();
    return tree ? tree->role(element) : AccessibilityRole::other;
}

std::optional<std::string> LoadedAccessibilityTree::label(const AccessibilityElement& element,
                                                          AccessibilityLabel which) {
    auto* tree = loaded();
    return tree ? tree->label(element, which) : std::nullopt;
}

std::vector<AccessibilityElement> LoadedAccessibilityTree::children(const AccessibilityElement& element) {
    auto* tree = loaded();
    return tree ? tree->children(element) : std::vector<AccessibilityElement>{};
}

AccessibilityElement LoadedAccessibilityTree::parent(const AccessibilityElement& element) {
    auto* tree = loaded();
    return tree ? tree->parent(element) : AccessibilityElement{};
}

bool LoadedAccessibilityTree::isSelected(const AccessibilityElement& element) {
    auto* tree = loaded();
    return tree && tree->isSelected(element);
}

std::optional<bool> LoadedAccessibilityTree::isChecked(const AccessibilityElement& element) {
    auto* tree = loaded();
    // No value means that the checked state is unknown or does not apply, which differs from an
    // answer of false.
    return tree ? tree->isChecked(element) : std::nullopt;
}

std::optional<ScreenRect> LoadedAccessibilityTree::frame(const AccessibilityElement& element) {
    auto* tree = loaded();
    return tree ? tree->frame(element) : std::nullopt;
}

AccessibilityElement LoadedAccessibilityTree::focusedWindow(const AccessibilityApplication& application) {
    auto* tree = loaded();
    return tree ? tree->focusedWindow(application) : AccessibilityElement{};
}

bool LoadedAccessibilityTree::isMinimized(const AccessibilityElement& window) {
    auto* tree = loaded();
    return tree && tree->isMinimized(window);
}

bool LoadedAccessibilityTree::press(const AccessibilityElement& element) {
    auto* tree = loaded();
    // Without a backend nothing is pressed, and false tells the caller so.
    return tree && tree->press(element);
}

} // namespace kestrovane
