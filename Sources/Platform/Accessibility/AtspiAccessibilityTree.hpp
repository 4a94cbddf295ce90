#pragma once

#include "Platform/Modules/BusAccessibilityTree.hpp"

#include <chrono>

namespace kestrovane {

// Other applications' trees over libatspi. Every call blocks on the accessibility
// bus for at most `timeout`; nothing is cached, so labels are read fresh. Use it
// from one thread at a time: it connects on first use and runs the library's messages
// on the calling thread, never in the UI thread's event loop.
class AtspiAccessibilityTree final : public BusAccessibilityTree {
public:
    explicit AtspiAccessibilityTree(std::chrono::milliseconds timeout = std::chrono::milliseconds(1500));
    ~AtspiAccessibilityTree() override;
    AtspiAccessibilityTree(const AtspiAccessibilityTree&) = delete;
    AtspiAccessibilityTree& operator=(const AtspiAccessibilityTree&) = delete;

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
    // Connects once; false when the accessibility bus cannot be reached.
    bool connect();

    std::chrono::milliseconds timeout_;
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace kestrovane
