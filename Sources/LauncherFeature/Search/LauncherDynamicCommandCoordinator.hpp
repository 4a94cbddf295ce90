#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Search/InlineAnswerProvider.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrovane {

// The answers made from one query.
struct LauncherDynamicCommandSnapshot {
    // The answers that lead the list, in the order of their providers; none for a
    // blank query.
    std::vector<LauncherCommand> inlineAnswers;
    // Ranked with the catalogue, and listed for a blank query too.
    std::vector<LauncherCommand> rankedAnswers;
};

// Asks the inline-answer providers, in their order, for the answers made from the
// query itself, moves their lookups to the current query, and reports when a lookup
// progressed so the list is refreshed. Keeps no answers: every refresh recomputes
// them. Main thread only.
class LauncherDynamicCommandCoordinator {
public:
    using Providers = std::vector<std::unique_ptr<InlineAnswerProvider>>;

    // The providers in the order their answers lead the list.
    explicit LauncherDynamicCommandCoordinator(Providers providers);
    LauncherDynamicCommandCoordinator(const LauncherDynamicCommandCoordinator&) = delete;
    LauncherDynamicCommandCoordinator& operator=(const LauncherDynamicCommandCoordinator&) = delete;
    ~LauncherDynamicCommandCoordinator();

    // Called with whether the first row is to be selected after the refresh it asks for.
    void setOnCommandsChange(std::function<void(bool preferFirst)> handler);

    [[nodiscard]] LauncherDynamicCommandSnapshot snapshot(const std::string& query, bool isRootList);

    // Whether an answer answers the query in full: such a query starts no file search.
    [[nodiscard]] bool isAnsweredInFull(const std::string& query) const;

    void cancelAll();

private:
    void commandsChanged(bool preferFirst) const;

    Providers providers_;
    std::function<void(bool)> onCommandsChange_ = [](bool) {};
};

} // namespace kestrovane
