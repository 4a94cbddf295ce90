#pragma once

#include "LauncherFeature/Search/LauncherFileSearchPipeline.hpp"
#include "LauncherFeature/Search/LauncherSourceClients.hpp"
#include "Platform/LocalSources/LocalSourcesFactory.hpp"

#include <memory>

namespace kestrovane {

class FolderWatcher;
class MainExecutor;
class WorkerPool;

// The launcher's clients over the local sources: scans and searches run on the pool,
// results come back on the main executor. Pool and executor must outlive the clients.
namespace LauncherLocalSourceClients {

// Changes are observed through `watcher` in the application folders of the
// environment as it is when observing starts.
[[nodiscard]] LauncherApplicationIndexClient
applications(WorkerPool& pool, MainExecutor& main, std::shared_ptr<FolderWatcher> watcher,
             std::function<std::vector<LauncherCommand>()> load = LocalSourcesFactory::loadApplicationCommands());

[[nodiscard]] LauncherSystemCommandClient
systemCommands(std::function<std::vector<LauncherCommand>()> load = LocalSourcesFactory::loadSystemCommands());

[[nodiscard]] LauncherFileSearchClient fileSearch(WorkerPool& pool, MainExecutor& main,
                                                  LocalSourcesFactory::FileSearchDependencies dependencies);

} // namespace LauncherLocalSourceClients
} // namespace kestrovane
