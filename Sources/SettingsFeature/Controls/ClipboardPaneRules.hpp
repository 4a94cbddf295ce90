#pragma once

#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"

#include <string>

namespace kestrovane {

// What the Clipboard pane computes: the retention slider's positions and the
// ignored list's subtitles.
namespace ClipboardPaneRules {

// The slider's position of a period: Day 0 … Forever 4.
[[nodiscard]] int retentionIndex(ClipboardHistoryRetention retention);
// The period at a slider value: rounded, halves away from zero, into 0…4.
[[nodiscard]] ClipboardHistoryRetention retentionAtSliderValue(double value);

// The row's second line: the desktop-file id, else the path, else nothing.
[[nodiscard]] std::string ignoredApplicationSubtitle(const ClipboardIgnoredApplication& application);

} // namespace ClipboardPaneRules
} // namespace kestrovane
