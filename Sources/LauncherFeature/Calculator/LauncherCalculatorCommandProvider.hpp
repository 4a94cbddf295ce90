#pragma once

#include "CalculatorFeature/CalculatorPreferences.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <optional>
#include <string_view>

namespace kestrovane {

// The calculator's inline answer for the launcher. Preferences are read on every
// query, so switching colour detection applies to the next keystroke.
class LauncherCalculatorCommandProvider {
public:
    explicit LauncherCalculatorCommandProvider(CalculatorPreferencesClient preferences);

    // None when the query has no answer; `now` is what relative dates count from.
    [[nodiscard]] std::optional<LauncherCommand> command(std::string_view query, WallTime now) const;

private:
    CalculatorPreferencesClient preferences_;
};

} // namespace kestrovane
