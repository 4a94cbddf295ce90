#pragma once

#include "CallsFeature/CallApplications.hpp"
#include "CallsFeature/CallControlDiscovery.hpp"
#include "CallsFeature/CallMuteControlling.hpp"
#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace kestrovane {

class Clock;

// One call's outcome before it becomes a device of the report.
struct CallMuteControlResult {
    std::string id;
    std::string name;
    CallMuteDeviceState state;

    bool operator==(const CallMuteControlResult&) const = default;
};

// Mutes and unmutes Slack huddles and Google Meet calls in browsers through the
// accessibility bus: finds each call's microphone control, sends the call's own
// mute shortcut to its window and waits for the control's label to change. Not
// safe for concurrent use; blocks its thread while it waits.
class AccessibilityCallMuteController final : public CallMuteControlling {
public:
    struct Limits {
        std::int64_t maximumNodes = CallControlDiscovery::defaultMaximumNodes;
        std::chrono::nanoseconds verificationTimeout = std::chrono::seconds(2);
        std::chrono::nanoseconds verificationInterval = std::chrono::milliseconds(50);
    };

    struct Environment {
        std::shared_ptr<AccessibilityTree> tree;
        // The desktop's accessibility switch; applications build their trees only while it is on.
        std::function<bool()> isAccessibilityEnabled;
        // Sends a key to one process's window; false when it could not be delivered there.
        std::function<bool(std::int32_t processIdentifier, const KeyboardShortcutDescriptor& shortcut)> postShortcut;
        std::shared_ptr<const Clock> clock;
        std::function<void(std::chrono::nanoseconds)> sleep;
        CallApplications applications = CallApplications::standard();
        Limits limits = {};
    };

    // Slack's Ctrl+Shift+Space and Meet's Ctrl+D.
    static constexpr KeyboardShortcutDescriptor slackShortcut{49, KeyboardShortcutDescriptor::commandModifier |
                                                                      KeyboardShortcutDescriptor::shiftModifier};
    static constexpr KeyboardShortcutDescriptor meetShortcut{2, KeyboardShortcutDescriptor::commandModifier};

    explicit AccessibilityCallMuteController(Environment environment);

    CallMuteReport currentReport() override;
    CallMuteReport toggle() override;

    // One device per result: controllable unless unsupported or failed; muted
    // when every controllable device is muted.
    [[nodiscard]] static CallMuteReport report(const std::vector<CallMuteControlResult>& results);

private:
    struct CachedMeetControl {
        std::int32_t processIdentifier = 0;
        AccessibilityElement tab; // empty when found through a window title
        CallMicrophoneControl control;
    };
    struct CallIdentity {
        std::string id;
        std::string name;
    };

    [[nodiscard]] bool isTrusted();
    [[nodiscard]] std::optional<AccessibilityApplication> runningApplication(const std::vector<std::string>& names);
    [[nodiscard]] std::optional<CallMicrophoneControl> cachedMeetControl(const CallApplications::Browser& browser,
                                                                         const AccessibilityApplication& application);
    [[nodiscard]] std::optional<CallMicrophoneControl> meetControl(const CallApplications::Browser& browser,
                                                                   const AccessibilityApplication& application);
    [[nodiscard]] std::vector<CallMuteControlResult> toggleMeet(const CallApplications::Browser& browser);
    [[nodiscard]] CallMuteControlResult sendAndVerify(const CallMicrophoneControl& control,
                                                      const AccessibilityApplication& application,
                                                      const CallIdentity& identity);
    [[nodiscard]] CallMuteControlResult verifyToggle(bool expectMuted, const CallMicrophoneControl& control,
                                                     const AccessibilityElement& searchRoot,
                                                     const CallIdentity& identity);

    Environment environment_;
    CallControlDiscovery discovery_;
    std::map<std::string, CachedMeetControl> cachedMeetControls_; // by browser id: one per browser process
};

} // namespace kestrovane
