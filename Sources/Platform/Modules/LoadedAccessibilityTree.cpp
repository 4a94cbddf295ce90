/*
 * Answers accessibility queries by passing them to a tree that a back-end module makes on first
 * use. A query goes through fromTree, which gets the tree from loaded() and either runs the read
 * on it or returns an empty value of the same type. loaded() asks the module a single time and
 * remembers that it did, so a failed load lasts as long as this object. The timeout is kept here
 * too, because it can be read or changed before a tree exists.
 */
#include "Platform/Modules/LoadedAccessibilityTree.hpp"

#include "Platform/Modules/AccessibilityBackendModule.hpp"

namespace kestrovane {

LoadedAccessibilityTree::LoadedAccessibilityTree(BackendModule& module, std::chrono::milliseconds timeout)
    : module_(module), timeout_(timeout) {}

LoadedAccessibilityTree::~LoadedAccessibilityTree() = default;

BusAccessibilityTree* LoadedAccessibilityTree::loaded() {
    // The flag records the attempt, since a null tree_ also results from a missing module and
    // would repeat the load on each query. It is set before the module is asked, so an attempt
    // that throws is not repeated either.
    if (!hasTriedLoading_) {
        hasTriedLoading_ = true;
        if (auto* make = module_.factoryOrNull<AccessibilityBackendModule::Factory>("accessibility")) {
            tree_ = make(timeout_);
        }
    }
    return tree_.get();
}

void LoadedAccessibilityTree::setTimeout(std::chrono::milliseconds timeout) {
    // Stored before loaded(), which may make the tree right here and gives it timeout_. A tree
    // made earlier learns the new value from the call below.
    timeout_ = timeout;
    if (auto* tree = loaded()) {
        tree->setTimeout(timeout);
    }
}

// The answer without a tree is `{}` of whatever `read` returns: false for a bool, an empty vector,
// nullopt for an optional. A query added here needs a return type whose default value reads as
// nothing found.
template <typename Read>
auto LoadedAccessibilityTree::fromTree(Read read) -> std::invoke_result_t<Read, BusAccessibilityTree&> {
    auto* tree = loaded();
    return tree ? read(*tree) : std::invoke_result_t<Read, BusAccessibilityTree&>{};
}

bool LoadedAccessibilityTree::isReachable() {
    return fromTree([&](BusAccessibilityTree& tree) { return tree.isReachable(); });
}

std::vector<AccessibilityApplication> LoadedAccessibilityTree::applications() {
    return fromTree([&](BusAccessibilityTree& tree) { return tree.applications(); });
}

AccessibilityRole LoadedAccessibilityTree::role(const AccessibilityElement& element) {
    return fromTree([&](BusAccessibilityTree& tree) { return tree.role(element); });
}

std::optional<std::string> LoadedAccessibilityTree::label(const AccessibilityElement& element,
                                                          AccessibilityLabel which) {
    return fromTree([&](BusAccessibilityTree& tree) { return tree.label(element, which); });
}

std::vector<AccessibilityElement> LoadedAccessibilityTree::children(const AccessibilityElement& element) {
    return fromTree([&](BusAccessibilityTree& tree) { return tree.children(element); });
}

AccessibilityElement LoadedAccessibilityTree::parent(const AccessibilityElement& element) {
    return fromTree([&](BusAccessibilityTree& tree) { return tree.parent(element); });
}

bool LoadedAccessibilityTree::isSelected(const AccessibilityElement& element) {
    return fromTree([&](BusAccessibilityTree& tree) { return tree.isSelected(element); });
}

// Without a tree the answer is nullopt, which stays distinct from an unchecked element's false.
std::optional<bool> LoadedAccessibilityTree::isChecked(const AccessibilityElement& element) {
    return fromTree([&](BusAccessibilityTree& tree) { return tree.isChecked(element); });
}

std::optional<ScreenRect> LoadedAccessibilityTree::frame(const AccessibilityElement& element) {
    return fromTree([&](BusAccessibilityTree& tree) { return tree.frame(element); });
}

AccessibilityElement LoadedAccessibilityTree::focusedWindow(const AccessibilityApplication& application) {
    return fromTree([&](BusAccessibilityTree& tree) { return tree.focusedWindow(application); });
}

bool LoadedAccessibilityTree::isMinimized(const AccessibilityElement& window) {
    return fromTree([&](BusAccessibilityTree& tree) { return tree.isMinimized(window); });
}

bool LoadedAccessibilityTree::press(const AccessibilityElement& element) {
    return fromTree([&](BusAccessibilityTree& tree) { return tree.press(element); });
}

} // namespace kestrovane
