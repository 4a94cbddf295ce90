#pragma once

#include "KestrovaneShared/Desktop/ScreenRect.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// An element of another application's accessibility tree. Opaque: only the tree
// that handed it out reads it. Empty stands for no element.
struct AccessibilityElement {
    std::shared_ptr<const void> handle;

    explicit operator bool() const { return handle != nullptr; }
    bool operator==(const AccessibilityElement& other) const { return handle == other.handle; }
};

// The roles the launcher looks for; every other role reads as `other`. A switch is a
// check box, a radio button a tab; `row` is a list item, table row or tree item,
// `label` static text.
enum class AccessibilityRole { other, button, checkBox, tab, window, row, label, dialog };

// The texts an element is labelled with, in the order callers read them.
enum class AccessibilityLabel { name, description, textOrValue, accessibleId };

// A running application on the accessibility bus.
struct AccessibilityApplication {
    std::string name;
    std::int32_t processIdentifier = 0;
    AccessibilityElement root;
};

// Other applications' accessibility trees, read synchronously. Not safe for
// concurrent use: one thread asks at a time. A read that fails for any reason
// answers as if the value were absent.
class AccessibilityTree {
public:
    virtual ~AccessibilityTree() = default;

    // Whether the accessibility bus answers at all.
    [[nodiscard]] virtual bool isReachable() = 0;
    [[nodiscard]] virtual std::vector<AccessibilityApplication> applications() = 0;

    [[nodiscard]] virtual AccessibilityRole role(const AccessibilityElement& element) = 0;
    [[nodiscard]] virtual std::optional<std::string> label(const AccessibilityElement& element,
                                                           AccessibilityLabel which) = 0;
    [[nodiscard]] virtual std::vector<AccessibilityElement> children(const AccessibilityElement& element) = 0;
    // Empty for a root.
    [[nodiscard]] virtual AccessibilityElement parent(const AccessibilityElement& element) = 0;
    [[nodiscard]] virtual bool isSelected(const AccessibilityElement& element) = 0;
    // Ticked or not; nothing when mixed.
    [[nodiscard]] virtual std::optional<bool> isChecked(const AccessibilityElement& element) = 0;
    // Where the element lies on the desktop: y grows downwards from the top-left corner
    // of the first screen. Nothing when unknown or empty.
    [[nodiscard]] virtual std::optional<ScreenRect> frame(const AccessibilityElement& element) = 0;
    // The application's window that has the keyboard focus; empty when none has.
    [[nodiscard]] virtual AccessibilityElement focusedWindow(const AccessibilityApplication& application) = 0;
    [[nodiscard]] virtual bool isMinimized(const AccessibilityElement& window) = 0;
    // Clicks a control or brings a tab forward; false when the element refused.
    [[nodiscard]] virtual bool press(const AccessibilityElement& element) = 0;
};

} // namespace kestrovane
