/*
 * Turns launcher queries into translation answer commands. Making a query active parses it once
 * and hands the request to the coordinator, which starts or cancels the work. Building an answer
 * only reads the coordinator's state, projects it to a row and maps the row to a command, so
 * asking for answers starts no translation.
 */
#include "LauncherFeature/Translation/LauncherTranslationInlineAnswers.hpp"

#include "LauncherFeature/Translation/LauncherTranslationCommandMapper.hpp"
#include "LauncherFeature/Translation/LauncherTranslationSnapshot.hpp"

namespace kestrovane {

LauncherTranslationInlineAnswers::LauncherTranslationInlineAnswers(TranslationRequest translationRequest,
                                                                   std::size_t cacheLimit,
                                                                   LauncherTranslationCoordinator::Translate translate)
    : translationRequest_(std::move(translationRequest)), coordinator_(cacheLimit, std::move(translate)) {}

void LauncherTranslationInlineAnswers::setOnCommandsChange(std::function<void(bool)> handler) {
    // An empty handler wrapped in the lambda below would look set and throw std::bad_function_call
    // when called, so it is passed on as an empty one instead.
    if (!handler) {
        coordinator_.setOnActiveStateChange({});
        return;
    }
    coordinator_.setOnActiveStateChange([handler = std::move(handler)] { handler(true); });
}

void LauncherTranslationInlineAnswers::setActiveQuery(const std::string& query, bool isRootList) {
    // The query and its request are stored together because command() takes the stored request
    // whenever the query matches. The request is kept outside the root list too; only the
    // coordinator is told to stop.
    activeQuery_ = query;
    activeQueryRequest_ = translationRequest_(query);
    coordinator_.setActiveRequest(activeQueryRequest_, isRootList);
}

InlineAnswers LauncherTranslationInlineAnswers::answers(const std::string& query) const {
    return InlineAnswers::leadingOnly(command(query));
}

std::optional<LauncherCommand> LauncherTranslationInlineAnswers::command(const std::string& query) const {
    // A query other than the active one is parsed anew, and its row still shows whatever state the
    // coordinator holds for it.
    const auto request = query == activeQuery_ ? activeQueryRequest_ : translationRequest_(query);
    if (!request) {
        return std::nullopt;
    }
    const auto snapshot = LauncherTranslationSnapshotProjector::snapshot(*request, coordinator_.state(request));
    return LauncherTranslationCommandMapper::command(*request, snapshot);
}

void LauncherTranslationInlineAnswers::cancelAll() {
    coordinator_.cancelAll();
}

} // namespace kestrovane
