#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kestrovane {

// How a call's microphone can be controlled.
enum class CallMuteMethod { applicationMute };

// Where one call's microphone stands. The unsupported and failed states carry the
// reason shown to the user.
struct CallMuteDeviceState {
    struct Unsupported {
        std::string reason;
        bool operator==(const Unsupported&) const = default;
    };
    struct Failed {
        std::string reason;
        bool operator==(const Failed&) const = default;
    };
    struct Ready {
        bool operator==(const Ready&) const = default;
    };
    struct Muted {
        bool operator==(const Muted&) const = default;
    };

    std::variant<Unsupported, Failed, Ready, Muted> value;

    [[nodiscard]] bool isUnsupported() const { return std::holds_alternative<Unsupported>(value); }
    [[nodiscard]] bool isFailed() const { return std::holds_alternative<Failed>(value); }
    [[nodiscard]] bool isReady() const { return std::holds_alternative<Ready>(value); }
    [[nodiscard]] bool isMuted() const { return std::holds_alternative<Muted>(value); }
    // The reason of an unsupported or failed state.
    [[nodiscard]] std::optional<std::string> reason() const;

    bool operator==(const CallMuteDeviceState&) const = default;
};

// One call found by the platform.
struct CallMuteDeviceReport {
    std::string id;
    std::string name;                     // shown to the user
    std::optional<CallMuteMethod> method; // none when the call cannot be controlled
    CallMuteDeviceState state;

    bool operator==(const CallMuteDeviceReport&) const = default;
};

// What one call-mute request found, one device per call in the order found.
struct CallMuteReport {
    bool isMuted = false;
    std::vector<CallMuteDeviceReport> devices;

    [[nodiscard]] static CallMuteReport empty() { return {}; }

    // The reason of the first unsupported or failed device.
    [[nodiscard]] std::optional<std::string> reasonText() const;

    bool operator==(const CallMuteReport&) const = default;
};

enum class CallMuteOverallStatus { unavailable, ready, muted, partial, unsupported, failed };

// The one status a report sums up to.
[[nodiscard]] CallMuteOverallStatus callMuteOverallStatus(const CallMuteReport& report);

} // namespace kestrovane
