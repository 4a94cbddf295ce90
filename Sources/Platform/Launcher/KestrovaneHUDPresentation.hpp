/*
 * Plain value describing one heads-up display message: its texts, icon, kind and how long it
 * stays.
 */
#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <string>

namespace kestrovane {

// What the heads-up display shows.
struct KestrovaneHUDPresentation {
    enum class Kind { progress, neutral, warning };

    std::string title;
    std::string subtitle;
    std::string detail;
    std::optional<LauncherCommand> previewCommand;
    std::optional<std::string> systemImage;
    Kind kind = Kind::neutral;
    std::optional<double> duration; // seconds
    std::optional<std::string> feedbackSoundName;

    // Compares all fields, so two messages that differ only in duration or sound count as
    // different.
    bool operator==(const KestrovaneHUDPresentation&) const = default;
};

} // namespace kestrovane
