/*
 * Evaluates the query at the clock's present time and offers the resulting command as the leading
 * inline answer.
 */
#include "LauncherFeature/Calculator/LauncherCalculatorAnswers.hpp"

namespace kestrovane {

LauncherCalculatorAnswers::LauncherCalculatorAnswers(CalculatorPreferencesClient preferences, const Clock& clock)
    : calculator_(std::move(preferences)), clock_(clock) {}

InlineAnswers LauncherCalculatorAnswers::answers(const std::string& query) const {
    auto answers = InlineAnswers::leadingOnly(calculator_.command(query, clock_.wallNow()));
    // Having an answer is what makes the set complete.
    answers.isComplete = !answers.leading.empty();
    return answers;
}

} // namespace kestrovane
