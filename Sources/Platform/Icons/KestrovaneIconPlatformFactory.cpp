/*
 * Wires the icon classes together and hands them out as a client made of closures. live stacks the
 * repository on the disk repository, and that on one file system object; liveWorkspace builds the
 * desktop icon source and remoteIconDirectory the folder path, which a caller can pass to live as
 * its arguments. No state is kept here, so each call of live makes a separate repository with its
 * own memory caches.
 */
#include "Platform/Icons/KestrovaneIconPlatformFactory.hpp"

#include "KestrovaneShared/Files/ApplicationFolders.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Icons/DesktopIconThemeSetting.hpp"
#include "Platform/Icons/KestrovaneIconDiskRepository.hpp"
#include "Platform/Icons/KestrovaneIconFileSystem.hpp"
#include "Platform/Icons/KestrovaneIconRepository.hpp"
#include "Platform/Icons/XdgIconLookup.hpp"

namespace kestrovane {

KestrovaneIconClient KestrovaneIconPlatformFactory::live(MainExecutor& main, WorkerPool& pool,
                                                         WorkspaceIconClient workspace, HTTPDataClient httpClient,
                                                         std::filesystem::path cacheDirectory,
                                                         double devicePixelRatio) {
    // Local files are read through this same object by way of the disk repository, so they share
    // its lock with the remote icon folder.
    auto files = std::make_shared<const KestrovaneIconFileSystem>();
    auto disk =
        KestrovaneIconDiskRepository::create(std::move(files), std::move(httpClient), std::move(cacheDirectory), pool);
    // The last step, as it takes over the disk repository. The limit applies to remote loads;
    // decoding local files does not count towards it.
    auto repository = KestrovaneIconRepository::create(main, pool, std::move(workspace), std::move(disk),
                                                       maximumConcurrentRemoteLoads, devicePixelRatio);
    // Each closure holds its own copy of the shared pointer, so the repository lives until the
    // last copy of the client is gone. Token and completion arrive by value and are moved on.
    return KestrovaneIconClient{
        .commandIcon =
            [repository](const LauncherCommand& command, CancellationToken token,
                         KestrovaneIconClient::Completion completion) {
                repository->commandIcon(command, std::move(token), std::move(completion));
            },
        .workspaceFileIcon =
            [repository](const std::string& path, std::optional<QSizeF> size, bool trimmed, CancellationToken token,
                         KestrovaneIconClient::Completion completion) {
                repository->workspaceFileIcon(path, size, trimmed, std::move(token), std::move(completion));
            },
        .localAssetFileIcon =
            [repository](const std::string& path, CancellationToken token,
                         KestrovaneIconClient::Completion completion) {
                repository->localAssetFileIcon(path, std::move(token), std::move(completion));
            },
        .cachedRemoteFileIcon = [repository](const std::string& url) { return repository->cachedRemoteFileIcon(url); },
        .remoteFileIcon =
            [repository](const std::string& url, CancellationToken token, KestrovaneIconClient::Completion completion) {
                repository->remoteFileIcon(url, std::move(token), std::move(completion));
            },
    };
}

WorkspaceIconClient KestrovaneIconPlatformFactory::liveWorkspace() {
    // The environment is read once per call, and both the MIME folders and the icon folders come
    // from this one snapshot.
    const auto environment = XdgEnvironment::fromProcessEnvironment();
    // The user's own data folder is put first, followed by the others in their given order; a data
    // folder "/usr/share" yields "/usr/share/mime".
    std::vector<std::string> mimeDirectories{environment.dataHome + "/mime"};
    for (const auto& data : environment.dataDirectories) {
        mimeDirectories.push_back(data + "/mime");
    }
    auto icons = std::make_shared<const XdgIconLookup>(XdgIconLookup::baseDirectories(environment),
                                                       DesktopIconThemeSetting::fromProcessEnvironment().themeName());
    return WorkspaceIconClient::live(std::move(icons), std::move(mimeDirectories));
}

// Gives a path and touches no file. When it is passed to live, the folder appears with the first
// download that is stored.
std::filesystem::path KestrovaneIconPlatformFactory::remoteIconDirectory() {
    return ApplicationFolders::live().caches / "RemoteIcons";
}

} // namespace kestrovane
