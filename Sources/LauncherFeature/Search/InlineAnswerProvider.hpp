#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// What one provider answers to a query.
struct InlineAnswers {
    // The answers that lead the list, after those of the providers before this one.
    std::vector<LauncherCommand> leading;
    // Commands ranked with the catalogue, and listed for a blank query too.
    std::vector<LauncherCommand> ranked;
    // The query is answered in full (a sum, a colour): it starts no file search.
    bool isComplete = false;

    [[nodiscard]] static InlineAnswers leadingOnly(std::optional<LauncherCommand> answer);
};

// One kind of inline answer (the calculator and colours, translation, weather, parcel
// tracking, the store's import row): it follows the query, answers it from what it
// holds, cancels its lookups, and tells of a change. The search asks every provider
// in the order their answers lead the list. Main thread only; `setActiveQuery` gets
// the query exactly as typed.
class InlineAnswerProvider {
public:
    virtual ~InlineAnswerProvider() = default;

    // Called when an answer changed, with whether the first row is to be selected
    // after the refresh it asks for.
    virtual void setOnCommandsChange(std::function<void(bool preferFirst)> handler) = 0;
    // Moves the provider's lookups to the query; `isRootList` is false inside a scope.
    virtual void setActiveQuery(const std::string& query, bool isRootList) = 0;
    // The answers from what is known now: nothing when the query asks for none or
    // nothing can be shown yet.
    [[nodiscard]] virtual InlineAnswers answers(const std::string& query) const = 0;
    virtual void cancelAll() = 0;
};

// A provider that only computes its answer from the query: it looks nothing up, so it
// never changes on its own and has nothing to cancel.
class ComputedInlineAnswerProvider : public InlineAnswerProvider {
public:
    void setOnCommandsChange(std::function<void(bool preferFirst)> /*handler*/) final {}
    void setActiveQuery(const std::string& /*query*/, bool /*isRootList*/) final {}
    void cancelAll() final {}
};

} // namespace kestrovane
