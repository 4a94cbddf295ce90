#pragma once

#include "Platform/Modules/BusAccessibilityTree.hpp"

#include <memory>
#include <type_traits>

namespace kestrovane {

class BackendModule;

// The accessibility bus's tree, made by its module at the first call. Without the
// module, logged then, the bus reads as unreachable and every element as absent.
class LoadedAccessibilityTree final : public BusAccessibilityTree {
public:
    explicit LoadedAccessibilityTree(BackendModule& module,
                                     std::chrono::milliseconds timeout = std::chrono::milliseconds(1500));
    ~LoadedAccessibilityTree() override;
    LoadedAccessibilityTree(const LoadedAccessibilityTree&) = delete;
    LoadedAccessibilityTree& operator=(const LoadedAccessibilityTree&) = delete;

    void setTimeout(std::chrono::milliseconds timeout) override;
    [[nodiscard]] std::chrono::milliseconds timeout() const override { return timeout_; }

    bool isReachable() override;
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
    // The module's tree; null without the module.
    [[nodiscard]] BusAccessibilityTree* loaded();
    // What `read` answers of the module's tree; without the module, the empty answer
    // (unreachable, no element, no text).
    template <typename Read> auto fromTree(Read read) -> std::invoke_result_t<Read, BusAccessibilityTree&>;

    BackendModule& module_;
    std::chrono::milliseconds timeout_;
    bool hasTriedLoading_ = false;
    std::unique_ptr<BusAccessibilityTree> tree_;
};

} // namespace kestrovane
