/*
 * Wraps one optional answer as a leading answer; without it, both lists stay empty.
 */
#include "LauncherFeature/Search/InlineAnswerProvider.hpp"

namespace kestrovane {

InlineAnswers InlineAnswers::leadingOnly(std::optional<LauncherCommand> answer) {
    InlineAnswers answers;
    if (answer) {
        answers.leading.push_back(std::move(*answer));
    }
    return answers;
}

} // namespace kestrovane
