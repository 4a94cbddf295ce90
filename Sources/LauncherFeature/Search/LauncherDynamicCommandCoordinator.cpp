/*
 * Fans each call out to the providers and gathers what they return in provider order. Reports
 * travel the other way: a provider calls commandsChanged, which passes preferFirst on to the
 * handler set by the owner.
 */
#include "LauncherFeature/Search/LauncherDynamicCommandCoordinator.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>
#include <iterator>

namespace kestrovane {

LauncherDynamicCommandCoordinator::LauncherDynamicCommandCoordinator(Providers providers)
    : providers_(std::move(providers)) {
    // The providers are owned here and their handlers cleared on destruction, so a
    // handler never outlives `this`.
    for (const auto& provider : providers_) {
        provider->setOnCommandsChange([this](bool preferFirst) { commandsChanged(preferFirst); });
    }
}

LauncherDynamicCommandCoordinator::~LauncherDynamicCommandCoordinator() {
    for (const auto& provider : providers_) {
        // providers_ is declared before onCommandsChange_ and so destroyed after it; the no-op
        // keeps a late report from reaching a handler that is gone.
        provider->setOnCommandsChange([](bool) {});
    }
}

void LauncherDynamicCommandCoordinator::setOnCommandsChange(std::function<void(bool)> handler) {
    assertMainThread();
    onCommandsChange_ = handler ? std::move(handler) : [](bool) {};
}

LauncherDynamicCommandSnapshot LauncherDynamicCommandCoordinator::snapshot(const std::string& query, bool isRootList) {
    assertMainThread();
    // A separate pass, so every provider is on the new query before the first is asked for
    // answers.
    for (const auto& provider : providers_) {
        provider->setActiveQuery(query, isRootList);
    }
    // Trimming serves this test alone; the providers get the query as passed in.
    const bool isBlank = text::trimmed(query).empty();
    LauncherDynamicCommandSnapshot snapshot;
    for (const auto& provider : providers_) {
        auto answers = provider->answers(query);
        auto& leading = snapshot.inlineAnswers;
        auto& ranked = snapshot.rankedAnswers;
        // Providers are asked even when the query is blank, since their ranked answers still
        // count. For "  " a provider with 1 leading and 2 ranked answers adds just the 2.
        if (!isBlank) {
            leading.insert(leading.end(), std::make_move_iterator(answers.leading.begin()),
                           std::make_move_iterator(answers.leading.end()));
        }
        ranked.insert(ranked.end(), std::make_move_iterator(answers.ranked.begin()),
                      std::make_move_iterator(answers.ranked.end()));
    }
    return snapshot;
}

bool LauncherDynamicCommandCoordinator::isAnsweredInFull(const std::string& query) const {
    // Computes the answers anew and stops at the first complete one; without providers the result
    // is false. It does not call setActiveQuery, so asking leaves the lookups where they are.
    return std::any_of(providers_.begin(), providers_.end(),
                       [&query](const auto& provider) { return provider->answers(query).isComplete; });
}

void LauncherDynamicCommandCoordinator::cancelAll() {
    assertMainThread();
    for (const auto& provider : providers_) {
        provider->cancelAll();
    }
}

void LauncherDynamicCommandCoordinator::commandsChanged(bool preferFirst) const {
    const auto handler = onCommandsChange_; // the handler may replace itself
    handler(preferFirst);
}

} // namespace kestrovane
