#pragma once

#include "KestrovaneImages/KestrovaneIconClient.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "Platform/Icons/WorkspaceIconClient.hpp"

#include <filesystem>

namespace kestrovane {

class MainExecutor;
class WorkerPool;

// Builds the one icon client of the application.
struct KestrovaneIconPlatformFactory {
    static constexpr int maximumConcurrentRemoteLoads = 6;

    // The live client over the desktop's icons, the shared HTTP client and the remote
    // icon folder. Its closures keep the repository alive for the life of the process;
    // `main` and `pool` must live as long.
    [[nodiscard]] static KestrovaneIconClient live(MainExecutor& main, WorkerPool& pool, WorkspaceIconClient workspace,
                                                   HTTPDataClient httpClient, std::filesystem::path cacheDirectory,
                                                   double devicePixelRatio);

    // The desktop's icons as this session configures them: the user's icon theme, the
    // XDG data folders and the shared MIME database.
    [[nodiscard]] static WorkspaceIconClient liveWorkspace();

    // "RemoteIcons" in the application's caches folder ($XDG_CACHE_HOME/Kestrovane); not created here.
    [[nodiscard]] static std::filesystem::path remoteIconDirectory();
};

} // namespace kestrovane
