#pragma once

#include "LauncherFeature/Search/InlineAnswerProvider.hpp"
#include "StoreFeature/StoreCoordinator.hpp"

namespace kestrovane {

// The store's import row: a query that names an extension to import is answered
// with the command that imports it.
class LauncherStoreImportAnswers final : public ComputedInlineAnswerProvider {
public:
    explicit LauncherStoreImportAnswers(const StoreCoordinator& store) : store_(store) {}

    [[nodiscard]] InlineAnswers answers(const std::string& query) const override {
        return InlineAnswers::leadingOnly(store_.importCommand(query));
    }

private:
    const StoreCoordinator& store_;
};

} // namespace kestrovane
