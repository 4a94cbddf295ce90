/*
 * Logs activations as text and builds answers from the tables a test fills; a query missing from
 * the leading table still gets the ranked answers.
 */
#include "FakeInlineAnswers.hpp"

namespace kestrovane::searchtests {

void FakeInlineAnswerProvider::setActiveQuery(const std::string& query, bool isRootList) {
    log_.calls.push_back(name_ + ".active " + query + (isRootList ? " root" : " scope"));
}

InlineAnswers FakeInlineAnswerProvider::answers(const std::string& query) const {
    const auto found = leading.find(query);
    auto answers = InlineAnswers::leadingOnly(found == leading.end() ? std::nullopt
                                                                     : std::optional<LauncherCommand>(found->second));
    answers.ranked = ranked;
    // The flag alone is not enough: a query without a leading answer stays incomplete.
    answers.isComplete = answersInFull && !answers.leading.empty();
    return answers;
}

} // namespace kestrovane::searchtests
