#pragma once

#include "StoreFeature/Runtimes/StoreExtensionStaticActionService.hpp"
#include "StoreFeatureTests/Runtimes/ImportedRecordsRig.hpp"
#include "StoreFeatureTests/Runtimes/LocalStorageTestSupport.hpp"
#include "StoreFeatureTests/Runtimes/ScriptedPrompts.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace kestrovane::test {

using StaticActionContextKeys = std::map<std::string, std::string>;

inline constexpr auto staticActionRuntimeID = "raycast-static-action";

inline StoreExtensionCommand staticCommand(std::string name, StoreExtensionStaticAction action) {
    StoreExtensionCommand command{.name = std::move(name), .title = "Greet", .keywords = {"hello"}};
    command.analysis.staticAction = std::move(action);
    return command;
}

// The static action runtime over written import records, a recorded desktop
// and scripted prompts; random picks answer `randomPick` and are counted.
struct StaticActionServiceRig {
    ImportedRecordsRig records;
    LocalStorageRig storage;
    ScriptedPrompts prompts;
    std::size_t randomPick = 0;
    int randomDraws = 0;

    StoreExtensionStaticActionService service() {
        return StoreExtensionStaticActionService({
            .importService = records.service,
            .effects = recordingEffectRunner(storage.effects),
            .localStorageHandler = storage.handler(),
            .prompts = prompts.client(),
            .randomIndex =
                [this](std::size_t) {
                    // The bound passed in is ignored, so a test must set a pick that fits its own
                    // list of values.
                    ++randomDraws;
                    return randomPick;
                },
        });
    }

    std::optional<LauncherCommand> command(const std::string& importID, const std::string& commandID) {
        std::optional<LauncherCommand> found;
        service().commands({.importID = importID, .commandID = commandID}, [&](auto result) {
            if (result.value()) {
                EXPECT_EQ(result.value()->size(), 1U);
                found = result.value()->front();
            }
        });
        return found;
    }

    // The outer optional tells whether the callback was called, the inner one whether the service
    // gave a result. Both end as nullopt for the caller, but only a callback that was not called
    // fails the expectation. The callback writes to a local, so it has to be called before run
    // returns.
    std::optional<ExtensionRuntimeResult> run(const ExtensionRuntimeRequest& request) {
        std::optional<std::optional<ExtensionRuntimeResult>> answer;
        service().run(request, [&](auto result) { answer = result.value(); });
        EXPECT_TRUE(answer) << "the run completed";
        return answer.value_or(std::nullopt);
    }
};

inline ExtensionRuntimeRequest runRequest(std::string kind, StaticActionContextKeys context,
                                          std::string action = "run") {
    return {.runtimeID = staticActionRuntimeID,
            .itemKind = std::move(kind),
            .itemID = "greet",
            .displayName = "Greet",
            .action = std::move(action),
            .context = std::move(context)};
}

} // namespace kestrovane::test
