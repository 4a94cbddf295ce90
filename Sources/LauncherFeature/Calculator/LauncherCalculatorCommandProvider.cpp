/*
 * Links the calculator engine to the command mapper: each call loads the preferences, evaluates
 * the query with them and maps the result, if there is one, to a command.
 */
#include "LauncherFeature/Calculator/LauncherCalculatorCommandProvider.hpp"

#include "CalculatorFeature/CalculatorEngine.hpp"
#include "LauncherFeature/Calculator/LauncherCalculatorCommandMapper.hpp"

namespace kestrovane {

LauncherCalculatorCommandProvider::LauncherCalculatorCommandProvider(CalculatorPreferencesClient preferences)
    : preferences_(std::move(preferences)) {}

std::optional<LauncherCommand> LauncherCalculatorCommandProvider::command(std::string_view query, WallTime now) const {
    const auto result = CalculatorEngine::evaluate(query, now, preferences_.load());
    // The mapper takes a result by reference, so a query without one must stop here.
    if (!result) {
        return std::nullopt;
    }
    return LauncherCalculatorCommandMapper::command(*result);
}

} // namespace kestrovane
