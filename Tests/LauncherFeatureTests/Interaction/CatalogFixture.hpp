#pragma once

#include "../Search/FakeInlineAnswers.hpp"
#include "../Search/SearchTestCommands.hpp"
#include "../Search/SearchTestFakes.hpp"
#include "LauncherFeature/Search/LauncherCommandCatalogSession.hpp"
#include "Support/ManualExecutor.hpp"
#include "Support/Settle.hpp"

#include <memory>
#include <vector>

namespace kestrovane::test {

// A real catalogue session over fake sources: the applications below, no
// extensions or events, and a file search the test answers.
struct CatalogFixture {
    FakeClock clock;
    ManualExecutor main{clock};
    ManualWorkerPool pool;
    searchtests::InlineAnswerLog log;
    std::shared_ptr<searchtests::FakeFileSearch> fileSearch = std::make_shared<searchtests::FakeFileSearch>();
    std::vector<LauncherCommand> applications;
    LauncherCommandUsageClient usage = LauncherCommandUsageClient::inert();
    std::unique_ptr<LauncherCommandCatalogSession> catalog;
    // While set, the index's applications wait in `heldIndex` until the test answers,
    // as a slow first load at start-up does.
    bool holdsIndex = false;
    LauncherCommandsCompletion heldIndex;

    explicit CatalogFixture(std::vector<LauncherCommand> commands) : applications(std::move(commands)) {}

    // Built on demand, so a test can set `usage` first.
    LauncherCommandCatalogSession& build() {
        auto index = LauncherCommandIndexCoordinator{
            [this](const CancellationToken&, LauncherCommandsCompletion done) {
                if (holdsIndex) {
                    heldIndex = std::move(done);
                    return;
                }
                done(applications);
            },
            [](const CancellationToken&, LauncherCommandsCompletion done) { done({}); },
            [] { return StoreInstalledExtensions(); },
            [](const StoreInstalledExtensions&) { return std::vector<LauncherCommand>(); },
            [] { return std::vector<LauncherCommand>(); },
        };
        catalog = std::make_unique<LauncherCommandCatalogSession>(LauncherCommandCatalogSession::Dependencies{
            .search = std::make_unique<LauncherSearchSession>(LauncherSearchSession::Dependencies{
                .main = main,
                .clock = clock,
                .fileSearchPipeline = std::make_unique<LauncherFileSearchPipeline>(
                    main, searchtests::FakeFileSearch::client(fileSearch), LauncherTelemetryClient::inert()),
                .visibleCommandsPipeline =
                    std::make_unique<LauncherVisibleCommandsPipeline>(main, pool, LauncherTelemetryClient::inert()),
                .telemetry = LauncherTelemetryClient::inert(),
                .usage = usage,
                .pinnedEvent = {},
            }),
            .index = std::make_unique<LauncherIndexSession>(LauncherIndexSession::Dependencies{
                .main = main,
                .clock = clock,
                .indexCoordinator = std::move(index),
                .calendarClient = LauncherCalendarClient::inert(),
                .telemetry = LauncherTelemetryClient::inert(),
            }),
            .dynamic = std::make_unique<LauncherDynamicCommandCoordinator>(inlineAnswerProviders()),
            .isFileSearchEnabled = [] { return true; },
        });
        return *catalog;
    }

    // Every kind of inline answer, none of them answering.
    LauncherDynamicCommandCoordinator::Providers inlineAnswerProviders() {
        LauncherDynamicCommandCoordinator::Providers providers;
        for (const auto* name : {"translation", "calculator", "weather", "tracking", "storeImport"}) {
            providers.push_back(std::make_unique<searchtests::FakeInlineAnswerProvider>(name, log));
        }
        return providers;
    }

    // Runs everything that is due, the pool's jobs included.
    void settle() { kestrovane::test::settle(main, pool); }
};

} // namespace kestrovane::test
