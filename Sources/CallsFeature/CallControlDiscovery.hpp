#pragma once

#include "CallsFeature/CallMicrophoneControl.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Finds the microphone controls of Slack huddles and Google Meet pages in other
// applications' accessibility trees and reads their state from their labels,
// in English, Spanish and Portuguese. Reads only; every walk stops after
// `maximumNodes` elements, however large the other application's tree.
class CallControlDiscovery {
public:
    static constexpr std::int64_t defaultMaximumNodes = 12000;

    explicit CallControlDiscovery(AccessibilityTree& tree, std::int64_t maximumNodes = defaultMaximumNodes)
        : tree_(tree), maximumNodes_(maximumNodes) {}

    // Folded, lower-cased, everything but [a-z0-9 .:/_-] made a space, spaces collapsed.
    [[nodiscard]] static std::string normalizedLabel(std::string_view text);
    // Whether `phrase` stands in `text` as whole words.
    [[nodiscard]] static bool containsWholePhrase(std::string_view phrase, std::string_view text);
    [[nodiscard]] static std::optional<CallMicrophoneState> meetMicrophoneState(const std::vector<std::string>& labels);
    [[nodiscard]] static std::optional<CallMicrophoneState>
    slackMicrophoneState(const std::vector<std::string>& labels);
    // Whether a normalised text names Google Meet.
    [[nodiscard]] static bool isMeetLabel(std::string_view normalized);

    // The element's labels that are present, in AccessibilityLabel order.
    [[nodiscard]] std::vector<std::string> labelTexts(const AccessibilityElement& element);
    [[nodiscard]] AccessibilityElement findHuddleLeaveButton(const AccessibilityElement& root);
    [[nodiscard]] std::optional<CallMicrophoneControl> findSlackMicrophoneControl(const AccessibilityElement& root);
    [[nodiscard]] std::optional<CallMicrophoneControl> findMicrophoneControl(const AccessibilityElement& root,
                                                                             CallMuteSurface surface);
    // The state a known control's labels give; its role is not read again.
    [[nodiscard]] std::optional<CallMicrophoneState> microphoneState(const AccessibilityElement& element,
                                                                     CallMuteSurface surface);

    [[nodiscard]] bool isSelected(const AccessibilityElement& tab) { return tree_.isSelected(tab); }
    [[nodiscard]] bool isMeetTab(const AccessibilityElement& tab);
    [[nodiscard]] std::vector<AccessibilityElement> tabElements(const AccessibilityElement& root);

    struct MeetTabs {
        std::vector<AccessibilityElement> tabs;
        AccessibilityElement selectedTab; // the first selected among all tabs, Meet or not
    };
    [[nodiscard]] MeetTabs meetTabs(const AccessibilityElement& root);
    [[nodiscard]] bool hasMeetWindow(const AccessibilityElement& root);

private:
    // Depth first from `root`, last child first; stops when `visit` answers true
    // or after `maximumNodes` elements.
    void walk(const AccessibilityElement& root, const std::function<bool(const AccessibilityElement&)>& visit);
    [[nodiscard]] std::string normalizedTitle(const AccessibilityElement& element);

    AccessibilityTree& tree_;
    std::int64_t maximumNodes_;
};

} // namespace kestrovane
