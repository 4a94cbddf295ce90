#include "FakeInlineAnswers.hpp"

namespace kestrovane::searchtests {
namespace {

std::optional<LauncherCommand> lookUp(const std::map<std::string, LauncherCommand>& answers, const std::string& query) {
    const auto found = answers.find(query);
    return found == answers.end() ? std::nullopt : std::optional<LauncherCommand>(found->second);
}

std::string root(bool isRootList) {
    return isRootList ? " root" : " scope";
}

} // namespace

void FakeTranslationAnswers::setActiveQuery(const std::string& query, bool isRootList) {
    log_.calls.push_back("translation.active " + query + root(isRootList));
}

std::optional<LauncherCommand> FakeTranslationAnswers::command(const std::string& query) const {
    return lookUp(answers, query);
}

std::optional<LauncherCommand> FakeWeatherAnswers::command(const std::string& query) const {
    return lookUp(answers, query);
}

void FakeTrackingAnswers::refreshSavedPackages(bool isRootList) {
    log_.calls.push_back("tracking.refreshSaved" + root(isRootList));
}

bool FakeTrackingAnswers::reloadSavedPackages(bool isRootList) {
    log_.calls.push_back("tracking.reloadSaved" + root(isRootList));
    return savedChanged;
}

void FakeTrackingAnswers::setActiveQuery(const std::string& query, bool isRootList) {
    log_.calls.push_back("tracking.active " + query + root(isRootList));
}

std::optional<LauncherCommand> FakeTrackingAnswers::command(const std::string& query) const {
    return lookUp(answers, query);
}

} // namespace kestrovane::searchtests
