/*
 * Wraps the local loaders and the file search as the clients the launcher calls. Application loads
 * and file searches go through runInBackground with the caller's token and completion, while the
 * system command loader is handed on unchanged. The closures keep references to the pool and the
 * executor but own their loader, search and watcher.
 */
#include "Platform/LocalSources/LauncherLocalSourceClients.hpp"

#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Files/FolderWatcher.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

namespace kestrovane::LauncherLocalSourceClients {

LauncherApplicationIndexClient applications(WorkerPool& pool, MainExecutor& main,
                                            std::shared_ptr<FolderWatcher> watcher,
                                            std::function<std::vector<LauncherCommand>()> load) {
    return {
        [&pool, &main, load = std::move(load)](const CancellationToken& token, LauncherCommandsCompletion completion) {
            // The loader takes no token, so a scan that has begun is not told of a cancellation.
            runInBackground<std::vector<LauncherCommand>>(
                pool, main, token, [load](const CancellationToken&) { return load(); }, std::move(completion));
        },
        [watcher = std::move(watcher)](std::function<void()> changed) {
            watcher->watch(XdgEnvironment::fromProcessEnvironment().applicationDirectories(), std::move(changed));
        },
    };
}

LauncherSystemCommandClient systemCommands(std::function<std::vector<LauncherCommand>()> load) {
    return {std::move(load)};
}

LauncherFileSearchClient fileSearch(WorkerPool& pool, MainExecutor& main,
                                    LocalSourcesFactory::FileSearchDependencies dependencies) {
    return {[&pool, &main, search = std::move(dependencies.search)](const std::string& query,
                                                                    const CancellationToken& token,
                                                                    LauncherFileSearchClient::Completion completion) {
        // The query is captured by copy because the caller's reference may be gone when the pool
        // runs the task. The inner token is passed on so the search itself can stop early.
        runInBackground<std::vector<LauncherCommand>>(
            pool, main, token, [search, query](const CancellationToken& inner) { return search(query, inner); },
            std::move(completion));
    }};
}

} // namespace kestrovane::LauncherLocalSourceClients
