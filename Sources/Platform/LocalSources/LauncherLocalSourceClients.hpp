#pragma once

#include "LauncherFeature/Search/LauncherFileSearchPipeline.hpp"
#include "LauncherFeature/Search/LauncherSourceClients.hpp"
#include "Platform/LocalSources/LocalSourcesFactory.hpp"

namespace kestrovane {

class MainExecutor;
class WorkerPool;

// The launcher's clients over the local sources: scans and searches run on the pool,
// results come back on the main executor. Pool and executor must outlive the clients.
namespace LauncherLocalSourceClients {

[[nodiscard]] LauncherApplicationIndexClient
applications(WorkerPool& pool, MainExecutor& main,
             std::function<std::vector<LauncherCommand>()> load = LocalSourcesFactory::loadApplicationCommands());

[[nodiscard]] LauncherSystemCommandClient
systemCommands(std::function<std::vector<LauncherCommand>()> load = LocalSourcesFactory::loadSystemCommands());

[[nodiscard]] LauncherFileSearchClient fileSearch(WorkerPool& pool, MainExecutor& main,
                                                  LocalSourcesFactory::FileSearchDependencies dependencies);

} // namespace LauncherLocalSourceClients
} // namespace kestrovane
