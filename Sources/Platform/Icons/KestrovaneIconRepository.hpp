#pragma once

#include "KestrovaneImages/KestrovaneIconClient.hpp"
#include "Platform/Icons/ImageMemoryCache.hpp"
#include "Platform/Icons/KestrovaneRemoteIconDataLoader.hpp"
#include "Platform/Icons/WorkspaceIconClient.hpp"

#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

class KestrovaneIconDiskRepository;
class MainExecutor;
class WorkerPool;

// The key of a workspace icon in memory: the path, "native" or the size in points
// ("64.0x64.0"), and "trimmed" or "raw", joined by the unit separator U+001F.
[[nodiscard]] std::string workspaceIconKey(const std::string& path, std::optional<QSizeF> size, bool trimmed);

// Turns commands, paths and addresses into images and keeps three memory caches:
// images read from files, icons the desktop draws, and images fetched remotely.
// Lives on the main thread; reading, decoding and drawing run on the worker pool,
// so the UI thread never decodes an image.
class KestrovaneIconRepository : public std::enable_shared_from_this<KestrovaneIconRepository> {
public:
    using Image = KestrovaneIconClient::Image;
    using Completion = KestrovaneIconClient::Completion;

    static constexpr std::int64_t maximumLocalFileBytes = 16'777'216;
    // Icons the desktop draws without a requested size are drawn this large.
    static constexpr double nativeIconPoints = 32;
    static constexpr double applicationIconPoints = 64;
    static constexpr std::uint8_t workspaceTrimAlphaThreshold = 32;

    // `devicePixelRatio` is the screen's: drawn icons get that many pixels per point.
    [[nodiscard]] static std::shared_ptr<KestrovaneIconRepository>
    create(MainExecutor& main, WorkerPool& pool, WorkspaceIconClient workspace,
           std::shared_ptr<KestrovaneIconDiskRepository> diskRepository, int maximumConcurrentRemoteLoads,
           double devicePixelRatio);

    void commandIcon(const LauncherCommand& command, CancellationToken token, Completion completion);
    void workspaceFileIcon(const std::string& path, std::optional<QSizeF> size, bool trimmed, CancellationToken token,
                           Completion completion);
    void localAssetFileIcon(const std::string& path, CancellationToken token, Completion completion);
    [[nodiscard]] Image cachedRemoteFileIcon(const std::string& url);
    // A web address is fetched through the disk cache; a "data:" address an
    // extension draws is decoded in memory only.
    void remoteFileIcon(const std::string& url, CancellationToken token, Completion completion);

private:
    enum class LocalFileForm { asStored, thumbnail };

    KestrovaneIconRepository(MainExecutor& main, WorkerPool& pool, WorkspaceIconClient workspace,
                             std::shared_ptr<KestrovaneIconDiskRepository> diskRepository,
                             int maximumConcurrentRemoteLoads, double devicePixelRatio);

    void localFileImage(const std::string& path, LocalFileForm form, CancellationToken token, Completion completion);
    // Runs `work` on the pool and hands its image to `store` and then `completion` on
    // the main thread; the image is stored even when the caller has gone.
    void decodeOffMain(std::function<Image()> work, std::function<void(const QImage&)> store, CancellationToken token,
                       Completion completion);
    void answer(Image image, const CancellationToken& token, Completion completion);

    MainExecutor& main_;
    WorkerPool& pool_;
    WorkspaceIconClient workspace_;
    std::shared_ptr<KestrovaneIconDiskRepository> diskRepository_;
    KestrovaneRemoteIconDataLoader remoteIconDataLoader_;
    double devicePixelRatio_;
    ImageMemoryCache fileImages_;
    ImageMemoryCache workspaceIcons_;
    ImageMemoryCache remoteImages_;
};

} // namespace kestrovane
