/*
 * Turns a finished call-mute report into one message: the title names the calls, and the overall
 * status picks subtitle, detail, symbol, duration and sound. The two confirmed outcomes are
 * neutral, brief and have a sound; the others are silent warnings that stay up longer. For
 * partial, unsupported and failed outcomes the report's own reason, if it has one, becomes the
 * detail.
 */
#include "LauncherFeature/HUD/KestrovaneHUDPresentation.hpp"

#include "CallsFeature/CallMuteReport.hpp"

namespace kestrovane {
namespace {

constexpr const char* warningSymbol = "exclamationmark.triangle.fill";

// An empty report still needs a title, so it names both services. One device gives its own name,
// and three give "3 calls".
std::string callMuteSubject(const CallMuteReport& report) {
    switch (report.devices.size()) {
    case 0:
        return "Slack and Google Meet";
    case 1:
        return report.devices.front().name;
    default:
        return std::to_string(report.devices.size()) + " calls";
    }
}

} // namespace

KestrovaneHUDPresentation KestrovaneHUDPresentation::callMute(const CallMuteReport& report) {
    using enum Kind;
    // A device that gives no reason text leaves the status's own explanation.
    const auto reasonOr = [reason = report.reasonText()](const char* fallback) {
        // An empty reason counts as missing, so the detail is not left blank.
        return reason && !reason->empty() ? *reason : std::string(fallback);
    };
    const auto make = [&](std::string subtitle, std::string detail, std::string systemImage, Kind kind, double duration,
                          std::optional<std::string> sound) {
        // With no preview command, the service lays the capsule out without a leading icon.
        return KestrovaneHUDPresentation{.title = callMuteSubject(report),
                                         .subtitle = std::move(subtitle),
                                         .detail = std::move(detail),
                                         .previewCommand = std::nullopt,
                                         .systemImage = std::move(systemImage),
                                         .kind = kind,
                                         .duration = duration,
                                         .feedbackSoundName = std::move(sound)};
    };
    switch (callMuteOverallStatus(report)) {
    case CallMuteOverallStatus::ready:
        return make("Microphone on", "The call confirmed the change", "mic.fill", neutral, 1.8, "Pop");
    case CallMuteOverallStatus::muted:
        return make("Microphone muted", "The call confirmed mute", "mic.slash.fill", neutral, 1.8, "Bottle");
    case CallMuteOverallStatus::partial:
        return make("Partial mute", reasonOr("Not every call could be controlled"), warningSymbol, warning, 4.0,
                    std::nullopt);
    case CallMuteOverallStatus::unsupported:
        return make("Access required", reasonOr("Enable Accessibility in the desktop's Settings"), warningSymbol,
                    warning, 4.0, std::nullopt);
    case CallMuteOverallStatus::failed:
        return make("Could not apply change", reasonOr("The call rejected the change"), warningSymbol, warning, 4.0,
                    std::nullopt);
    case CallMuteOverallStatus::unavailable:
        break;
    }
    // Reached by `unavailable` through its break, and by a value outside the enumerators, so each
    // path returns a message.
    return make("No active call", "No Slack Huddle or Google Meet was found", warningSymbol, warning, 3.0,
                std::nullopt);
}

} // namespace kestrovane
