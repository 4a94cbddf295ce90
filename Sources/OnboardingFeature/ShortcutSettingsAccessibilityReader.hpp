#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "OnboardingFeature/ShortcutSettingsReading.hpp"
#include "OnboardingFeature/ShortcutSettingsVocabulary.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class Clock;

// Reads what the desktop's Settings program shows and where the next control to act on
// lies. It only reads: nothing in the program is pressed or changed. One walk is bounded
// by elements, depth, children per element and time, so a slow program costs at most
// about a second. Uses the tree from the calling thread only.
class ShortcutSettingsAccessibilityReader {
public:
    static constexpr std::size_t maximumElements = 512;
    static constexpr std::size_t maximumChildren = 64;
    // The deepest element whose children are read; the window is at depth 0.
    static constexpr std::size_t deepestParent = 17;
    static constexpr std::size_t maximumNameLength = 256;
    static constexpr std::size_t maximumAncestorLinks = 20;
    static constexpr std::chrono::milliseconds walkBudget{1000};

    // The program's focused window, walked.
    struct Reading {
        std::int32_t processIdentifier = 0;
        ScreenRect window;
        std::vector<ShortcutSettingsControl> controls;
    };

    ShortcutSettingsAccessibilityReader(AccessibilityTree& tree, const Clock& clock,
                                        const ShortcutSettingsVocabulary& vocabulary);

    // The Settings program's focused window and its controls; nothing when the program is
    // not on the accessibility bus, has no focused window with a frame, is minimised, or
    // the walk ran out of time or was cancelled.
    [[nodiscard]] std::optional<Reading> read(const CancellationToken& token);

    // Breadth first from `window`; nothing when cut short by the time budget or `token`.
    [[nodiscard]] std::optional<std::vector<ShortcutSettingsControl>> walk(const AccessibilityElement& window,
                                                                           const CancellationToken& token);

    // A look's answer from a reading and who holds Ctrl+Space: an anchor, or not visible.
    [[nodiscard]] static ShortcutSettingsReading inspection(const std::optional<Reading>& reading,
                                                            ShortcutReservation reservation,
                                                            const ShortcutSettingsVocabulary& vocabulary);

    // The decision over the walked controls.
    [[nodiscard]] static std::optional<ShortcutSettingsAnchor>
    anchor(const std::vector<ShortcutSettingsControl>& controls, ShortcutReservation reservation,
           const ScreenRect& window, const ShortcutSettingsVocabulary& vocabulary);

    // Without white space and invisible formatting marks (direction marks and the like).
    [[nodiscard]] static std::string normalizedLabel(std::string_view label);
    [[nodiscard]] static bool isDescendant(std::size_t index, std::size_t ancestor,
                                           const std::vector<ShortcutSettingsControl>& controls);
    // A control's name followed by those of its descendants, in list order.
    [[nodiscard]] static std::string combinedText(std::size_t index,
                                                  const std::vector<ShortcutSettingsControl>& controls);
    // The keys a control stands for: its own text when that shows a key combination,
    // else that of the nearest ancestor holding no other check box, below the list.
    [[nodiscard]] static std::string shortcutLabel(std::size_t index,
                                                   const std::vector<ShortcutSettingsControl>& controls);
    // Ctrl+Space in any catalogue's spelling, and no other modifier.
    [[nodiscard]] static bool isCommandSpaceLabel(std::string_view label);

private:
    [[nodiscard]] ShortcutSettingsControl control(const AccessibilityElement& element,
                                                  std::optional<std::size_t> parent);

    AccessibilityTree& tree_;
    const Clock& clock_;
    const ShortcutSettingsVocabulary& vocabulary_;
};

} // namespace kestrovane
