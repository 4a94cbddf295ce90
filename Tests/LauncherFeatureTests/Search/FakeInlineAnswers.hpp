#pragma once

#include "LauncherFeature/Search/InlineAnswerProvider.hpp"

#include <map>
#include <string>
#include <vector>

namespace kestrovane::searchtests {

// What the coordinator asked of the providers, in one shared log.
struct InlineAnswerLog {
    std::vector<std::string> calls;
};

// A provider that logs under its name what it was asked and answers from its tables.
class FakeInlineAnswerProvider final : public InlineAnswerProvider {
public:
    FakeInlineAnswerProvider(std::string name, InlineAnswerLog& log) : name_(std::move(name)), log_(log) {}

    void setOnCommandsChange(std::function<void(bool)> handler) override { onChange = std::move(handler); }
    void setActiveQuery(const std::string& query, bool isRootList) override;
    [[nodiscard]] InlineAnswers answers(const std::string& query) const override;
    void cancelAll() override { log_.calls.push_back(name_ + ".cancelAll"); }

    // The answer that leads the list, by query.
    std::map<std::string, LauncherCommand> leading;
    // Ranked with the catalogue whatever the query.
    std::vector<LauncherCommand> ranked;
    // Whether its leading answers answer their query in full.
    bool answersInFull = false;
    std::function<void(bool)> onChange;

private:
    std::string name_;
    InlineAnswerLog& log_;
};

} // namespace kestrovane::searchtests
