/*
 * Keeps an accessibility tree in memory as records that refer to each other by index, and answers
 * queries from it. An element's handle points to its record's index, and record turns it back into
 * the record, or into nothing when the tree is unreachable or the element removed. Records are
 * marked as removed and not erased, so indexes stay valid and elements still held by a caller can
 * be looked up.
 */
#include "CallsFeature/InMemoryAccessibilityTree.hpp"

#include <algorithm>

namespace kestrovane {

InMemoryAccessibilityTree::NodeId InMemoryAccessibilityTree::addApplication(std::string name,
                                                                            std::int32_t processIdentifier) {
    // The id is the index the new record is about to take, so it must be read before the push.
    const NodeId root = nodes_.size();
    nodes_.push_back({.node = {}, .parent = std::nullopt, .children = {}, .handle = std::make_shared<NodeId>(root)});
    applications_.push_back({std::move(name), processIdentifier, root, std::nullopt});
    return root;
}

void InMemoryAccessibilityTree::removeApplication(NodeId root) {
    std::erase_if(applications_, [root](const Application& application) { return application.root == root; });
    // The whole subtree is marked, since a caller may still hold elements from below the root.
    std::vector<NodeId> pending{root};
    while (!pending.empty()) {
        auto& removed = nodes_.at(pending.back());
        pending.pop_back();
        removed.removed = true;
        pending.insert(pending.end(), removed.children.begin(), removed.children.end());
    }
}

InMemoryAccessibilityTree::NodeId InMemoryAccessibilityTree::add(NodeId parent, Node node) {
    const NodeId id = nodes_.size();
    nodes_.push_back(
        {.node = std::move(node), .parent = parent, .children = {}, .handle = std::make_shared<NodeId>(id)});
    nodes_.at(parent).children.push_back(id);
    return id;
}

InMemoryAccessibilityTree::NodeId InMemoryAccessibilityTree::add(NodeId parent, AccessibilityRole role,
                                                                 std::string name) {
    Node node;
    node.role = role;
    // label uses the enumerator's number as the index, so slot 0 must be the name's. An empty name
    // is stored as a present but empty label.
    node.labels[0] = std::move(name);
    return add(parent, std::move(node));
}

const InMemoryAccessibilityTree::Record* InMemoryAccessibilityTree::record(const AccessibilityElement& element) const {
    if (!reachable_ || !element) {
        return nullptr;
    }
    // The element must come from this tree, because its pointer is read as a NodeId without a
    // check.
    const auto& found = nodes_.at(*static_cast<const NodeId*>(element.handle.get()));
    return found.removed ? nullptr : &found;
}

std::vector<AccessibilityApplication> InMemoryAccessibilityTree::applications() {
    std::vector<AccessibilityApplication> listed;
    if (reachable_) {
        for (const auto& application : applications_) {
            listed.push_back({application.name, application.processIdentifier, element(application.root)});
        }
    }
    return listed;
}

void InMemoryAccessibilityTree::setFocusedWindow(NodeId root, std::optional<NodeId> window) {
    // The window id is stored as given; nullopt clears it, and an unknown root changes nothing.
    for (auto& application : applications_) {
        if (application.root == root) {
            application.focusedWindow = window;
        }
    }
}

AccessibilityRole InMemoryAccessibilityTree::role(const AccessibilityElement& element) {
    // The read is counted and the hook runs before the lookup, so a change the hook makes to the
    // tree shows in this very answer.
    ++roleReads_;
    if (roleReadHook_) {
        roleReadHook_();
    }
    const auto* found = record(element);
    return found ? found->node.role : AccessibilityRole::other;
}

std::optional<std::string> InMemoryAccessibilityTree::label(const AccessibilityElement& element,
                                                            AccessibilityLabel which) {
    const auto* found = record(element);
    return found ? found->node.labels.at(static_cast<std::size_t>(which)) : std::nullopt;
}

std::vector<AccessibilityElement> InMemoryAccessibilityTree::children(const AccessibilityElement& element) {
    std::vector<AccessibilityElement> listed;
    if (const auto* found = record(element)) {
        for (const auto child : found->children) {
            listed.push_back(this->element(child));
        }
    }
    return listed;
}

AccessibilityElement InMemoryAccessibilityTree::parent(const AccessibilityElement& element) {
    const auto* found = record(element);
    // A root has no parent and gives the empty element, which ends a climb through ancestors.
    return found && found->parent ? this->element(*found->parent) : AccessibilityElement{};
}

bool InMemoryAccessibilityTree::isSelected(const AccessibilityElement& element) {
    const auto* found = record(element);
    return found && found->node.isSelected;
}

std::optional<bool> InMemoryAccessibilityTree::isChecked(const AccessibilityElement& element) {
    const auto* found = record(element);
    // A removed or unreachable element reads as unchecked, not as an empty optional.
    return found ? found->node.isChecked : std::optional<bool>(false);
}

std::optional<ScreenRect> InMemoryAccessibilityTree::frame(const AccessibilityElement& element) {
    const auto* found = record(element);
    return found && found->node.frame && !found->node.frame->isEmpty() ? found->node.frame : std::nullopt;
}

AccessibilityElement InMemoryAccessibilityTree::focusedWindow(const AccessibilityApplication& application) {
    for (const auto& held : applications_) {
        if (reachable_ && element(held.root) == application.root && held.focusedWindow) {
            return element(*held.focusedWindow);
        }
    }
    return {};
}

bool InMemoryAccessibilityTree::isMinimized(const AccessibilityElement& window) {
    const auto* found = record(window);
    return found && found->node.isMinimized;
}

bool InMemoryAccessibilityTree::press(const AccessibilityElement& element) {
    // Refused presses and presses on removed elements are counted too.
    ++presses_;
    const auto* found = record(element);
    if (!found || found->node.refusesPress) {
        return false;
    }
    if (found->node.role == AccessibilityRole::tab && found->parent) {
        // Clears the pressed tab along with its siblings, so its own flag has to be set after the
        // loop.
        for (const auto sibling : nodes_.at(*found->parent).children) {
            auto& node = nodes_.at(sibling).node;
            if (node.role == AccessibilityRole::tab) {
                node.isSelected = false;
            }
        }
        nodes_.at(*static_cast<const NodeId*>(element.handle.get())).node.isSelected = true;
    }
    // Other roles, and a tab without a parent, accept the press without changing any node.
    return true;
}

} // namespace kestrovane
