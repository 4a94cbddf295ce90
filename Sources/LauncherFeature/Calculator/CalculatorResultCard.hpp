#pragma once

#include <string>

namespace kestrovane {

class LauncherCommand;

// The texts of the compact card that shows a calculation, date or time answer,
// chosen by the command's icon.
namespace CalculatorResultCard {

// "12x3 =" for a calculation ("*" shown as "x", "/" as "÷"); the weekday line
// for a date or time, else the title or "Current Time"; the title otherwise.
[[nodiscard]] std::string caption(const LauncherCommand& command);

// "Copy Answer", "Copy Date", "Copy Time", else "Copy Result".
[[nodiscard]] std::string actionTitle(const LauncherCommand& command);

} // namespace CalculatorResultCard

} // namespace kestrovane
