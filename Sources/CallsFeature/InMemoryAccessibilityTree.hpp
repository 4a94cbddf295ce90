#pragma once

#include "CallsFeature/AccessibilityTree.hpp"

#include <array>
#include <cstddef>
#include <functional>

namespace kestrovane {

// An accessibility tree held in memory, shaped by the test that builds it.
// Pressing a tab selects it and unselects its siblings, as tab lists do.
class InMemoryAccessibilityTree final : public AccessibilityTree {
public:
    using NodeId = std::size_t;

    struct Node {
        AccessibilityRole role = AccessibilityRole::other;
        std::array<std::optional<std::string>, 4> labels; // indexed by AccessibilityLabel
        bool isSelected = false;
        bool refusesPress = false;
        std::optional<bool> isChecked = false;
        std::optional<ScreenRect> frame;
        bool isMinimized = false;
    };

    // The application's root node.
    NodeId addApplication(std::string name, std::int32_t processIdentifier);
    void removeApplication(NodeId root);
    NodeId add(NodeId parent, Node node);
    // A node with only a role and a name.
    NodeId add(NodeId parent, AccessibilityRole role, std::string name);

    [[nodiscard]] Node& node(NodeId id) { return nodes_.at(id).node; }
    void setName(NodeId id, std::string name) { node(id).labels[0] = std::move(name); }
    [[nodiscard]] AccessibilityElement element(NodeId id) const { return {nodes_.at(id).handle}; }

    void setReachable(bool reachable) { reachable_ = reachable; }
    // The window of the application at `root` that has the focus; nothing for none.
    void setFocusedWindow(NodeId root, std::optional<NodeId> window);
    // Runs before every role read, as a slow application would make the reader wait.
    void setRoleReadHook(std::function<void()> hook) { roleReadHook_ = std::move(hook); }
    // How many roles were read: the walks' cost.
    [[nodiscard]] std::size_t roleReads() const { return roleReads_; }
    [[nodiscard]] std::size_t presses() const { return presses_; }

    bool isReachable() override { return reachable_; }
    std::vector<AccessibilityApplication> applications() override;
    AccessibilityRole role(const AccessibilityElement& element) override;
    std::optional<std::string> label(const AccessibilityElement& element, AccessibilityLabel which) override;
    std::vector<AccessibilityElement> children(const AccessibilityElement& element) override;
    AccessibilityElement parent(const AccessibilityElement& element) override;
    bool isSelected(const AccessibilityElement& element) override;
    std::optional<bool> isChecked(const AccessibilityElement& element) override;
    std::optional<ScreenRect> frame(const AccessibilityElement& element) override;
    AccessibilityElement focusedWindow(const AccessibilityApplication& application) override;
    bool isMinimized(const AccessibilityElement& window) override;
    bool press(const AccessibilityElement& element) override;

private:
    struct Record {
        Node node;
        std::optional<NodeId> parent;
        std::vector<NodeId> children;
        std::shared_ptr<const NodeId> handle;
        bool removed = false;
    };
    struct Application {
        std::string name;
        std::int32_t processIdentifier;
        NodeId root;
        std::optional<NodeId> focusedWindow;
    };

    [[nodiscard]] const Record* record(const AccessibilityElement& element) const;

    std::vector<Record> nodes_;
    std::vector<Application> applications_;
    bool reachable_ = true;
    std::function<void()> roleReadHook_;
    std::size_t roleReads_ = 0;
    std::size_t presses_ = 0;
};

} // namespace kestrovane
