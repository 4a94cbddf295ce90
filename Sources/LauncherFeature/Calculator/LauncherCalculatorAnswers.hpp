#pragma once

#include "LauncherFeature/Calculator/LauncherCalculatorCommandProvider.hpp"
#include "LauncherFeature/Search/InlineAnswerProvider.hpp"

namespace kestrovane {

// The calculator's and colours' inline answer: a sum or a colour answers the query in
// full, so such a query starts no file search. Relative dates count from the
// clock's present.
class LauncherCalculatorAnswers final : public ComputedInlineAnswerProvider {
public:
    LauncherCalculatorAnswers(CalculatorPreferencesClient preferences, const Clock& clock);

    [[nodiscard]] InlineAnswers answers(const std::string& query) const override;

private:
    LauncherCalculatorCommandProvider calculator_;
    const Clock& clock_;
};

} // namespace kestrovane
