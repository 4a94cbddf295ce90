#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <string>

namespace kestrovane {

struct CallMuteReport;

// What one heads-up message shows. `detail` is never drawn, only spoken to
// assistive technology; without a duration the message stays until replaced.
struct KestrovaneHUDPresentation {
    enum class Kind { progress, neutral, warning };

    std::string title;
    std::string subtitle;
    std::string detail;
    std::optional<LauncherCommand> previewCommand;
    std::optional<std::string> systemImage; // ignored by the progress kind
    Kind kind = Kind::neutral;
    std::optional<double> duration; // seconds
    std::optional<std::string> feedbackSoundName;

    // The message for a finished call-mute operation.
    [[nodiscard]] static KestrovaneHUDPresentation callMute(const CallMuteReport& report);

    // Whether a spinner or a symbol sits at the trailing edge.
    [[nodiscard]] bool hasTrailingAccessory() const { return kind == Kind::progress || systemImage.has_value(); }

    bool operator==(const KestrovaneHUDPresentation&) const = default;
};

} // namespace kestrovane
