#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Search/LauncherInlineAnswerSources.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// The answers made from one query.
struct LauncherDynamicCommandSnapshot {
    // The answers that lead the list, in this order: translation, calculator, weather,
    // parcel tracking, store import.
    std::vector<LauncherCommand> inlineAnswers;
    // Ranked with the catalogue, and listed for a blank query too.
    std::vector<LauncherCommand> savedTracking;
};

// Computes the answers made from the query itself (translation, calculator,
// weather, parcel tracking, saved parcels, store import), moves the features'
// active lookups to the current query, and reports when a lookup progressed so the
// list is refreshed. Keeps no answers: every refresh recomputes them. Main thread only.
class LauncherDynamicCommandCoordinator {
public:
    using CommandForQuery = std::function<std::optional<LauncherCommand>(const std::string& query)>;

    struct Dependencies {
        std::unique_ptr<LauncherTranslationAnswers> translation;
        std::unique_ptr<LauncherWeatherAnswers> weather;
        std::unique_ptr<LauncherTrackingAnswers> tracking;
        CommandForQuery calculatorCommand;
        CommandForQuery storeImportCommand;
    };

    explicit LauncherDynamicCommandCoordinator(Dependencies dependencies);
    LauncherDynamicCommandCoordinator(const LauncherDynamicCommandCoordinator&) = delete;
    LauncherDynamicCommandCoordinator& operator=(const LauncherDynamicCommandCoordinator&) = delete;
    ~LauncherDynamicCommandCoordinator();

    // Called with whether the first row is to be selected after the refresh it asks for.
    void setOnCommandsChange(std::function<void(bool preferFirst)> handler);

    [[nodiscard]] LauncherDynamicCommandSnapshot snapshot(const std::string& query, bool isRootList);

    // Whether the calculator answers the query: such a query starts no file search.
    [[nodiscard]] bool hasCalculatorAnswer(const std::string& query) const;

    void cancelAll();

    [[nodiscard]] LauncherTrackingAnswers& tracking() { return *tracking_; }

private:
    void commandsChanged(bool preferFirst) const;
    [[nodiscard]] std::array<LauncherInlineAnswerSource*, 3> sources() const;

    std::unique_ptr<LauncherTranslationAnswers> translation_;
    std::unique_ptr<LauncherWeatherAnswers> weather_;
    std::unique_ptr<LauncherTrackingAnswers> tracking_;
    CommandForQuery calculatorCommand_;
    CommandForQuery storeImportCommand_;
    std::function<void(bool)> onCommandsChange_ = [](bool) {};
};

} // namespace kestrovane
