/*
 * Finds the reasons in a call-mute report and reduces its devices to one status.
 */
#include "CallsFeature/CallMuteReport.hpp"

#include <algorithm>

namespace kestrovane {

std::optional<std::string> CallMuteDeviceState::reason() const {
    if (const auto* unsupported = std::get_if<Unsupported>(&value)) {
        return unsupported->reason;
    }
    if (const auto* failed = std::get_if<Failed>(&value)) {
        return failed->reason;
    }
    return std::nullopt;
}

std::optional<std::string> CallMuteReport::reasonText() const {
    for (const auto& device : devices) {
        if (auto reason = device.state.reason()) {
            return reason;
        }
    }
    return std::nullopt;
}

CallMuteOverallStatus callMuteOverallStatus(const CallMuteReport& report) {
    const auto& devices = report.devices;
    // No calls means unavailable, even if the report says muted.
    if (devices.empty()) {
        return CallMuteOverallStatus::unavailable;
    }
    const auto any = [&](auto predicate) { return std::any_of(devices.begin(), devices.end(), predicate); };
    const bool anyMuted = any([](const auto& device) { return device.state.isMuted(); });
    const bool anyFailed = any([](const auto& device) { return device.state.isFailed(); });
    const bool anyUnsupportedOrFailed =
        any([](const auto& device) { return device.state.isUnsupported() || device.state.isFailed(); });
    // One muted and one failed device give partial, while a failed one without a muted one gives
    // failed. A report marked muted whose devices are all ready ends as unsupported.
    if (report.isMuted) {
        if (anyMuted) {
            return anyUnsupportedOrFailed ? CallMuteOverallStatus::partial : CallMuteOverallStatus::muted;
        }
        return anyFailed ? CallMuteOverallStatus::failed : CallMuteOverallStatus::unsupported;
    }
    // One failure decides a report that is not marked muted, even beside ready devices.
    if (anyFailed) {
        return CallMuteOverallStatus::failed;
    }
    const bool anyControllable =
        any([](const auto& device) { return device.state.isReady() || device.state.isMuted(); });
    const bool anyMethod = any([](const auto& device) { return device.method.has_value(); });
    // The two conditions may be met by different devices; a ready device without a method is not
    // enough on its own.
    return anyControllable && anyMethod ? CallMuteOverallStatus::ready : CallMuteOverallStatus::unsupported;
}

} // namespace kestrovane
