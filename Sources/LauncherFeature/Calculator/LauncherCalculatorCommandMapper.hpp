#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

namespace kestrovane {

struct CalculatorResult;

namespace LauncherCalculatorCommandMapper {

// The inline-answer command of a calculator answer: titled with the query as
// typed, its answer in the accessory, copied by Return. A calculation has the
// id "calculator:" and the normalised query, subtitle "= " and the value; a
// date or time the same id and its weekday line; a colour "calculator:color:"
// and the query's slug, subtitle "Named color" or "Nearest named color", and
// its hex form as answer.
[[nodiscard]] LauncherCommand command(const CalculatorResult& result);

} // namespace LauncherCalculatorCommandMapper

} // namespace kestrovane
