#pragma once

#include "ClipboardFeature/ClipboardHistoryResolvers.hpp"
#include "ClipboardFeature/ClipboardRemoteImagePreviewLoader.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteLinkPreviewResolver.hpp"
#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class ClipboardHistoryRepository;
class MainExecutor;
class WorkerPool;
struct ClipboardWebsiteMetadataResolver;

// A remote image's stored preview. The sizes are known only for previews made
// by this process, not for files found on disk.
struct ClipboardRemoteImagePreview {
    std::string filename;
    std::optional<std::int64_t> pixelWidth;
    std::optional<std::int64_t> pixelHeight;

    bool operator==(const ClipboardRemoteImagePreview&) const = default;
};

// Where the preview resolver fetches from. Completions may run on any thread.
struct ClipboardPreviewSources {
    std::function<void(const URL& page, const CancellationToken&,
                       std::function<void(std::optional<ClipboardWebsiteLinkPreview>)>)>
        linkPreview;
    std::function<void(const URL& page, const CancellationToken&, std::function<void(std::optional<URL>)>)> websiteIcon;
    std::function<void(const URL& image, const CancellationToken&, ClipboardRemoteImagePreviewLoader::Completion)>
        remoteImage;

    [[nodiscard]] static ClipboardPreviewSources over(ClipboardWebsiteMetadataResolver website,
                                                      ClipboardRemoteImagePreviewLoader remoteImages);
};

// The network side of the clipboard history: stored previews of copied image
// links, link previews of copied pages and their sites' icons. Every question is
// answered at once from memory or the preview folder; what is missing is fetched
// by one job per key on the worker pool, applied on the main executor, and
// announced through the callbacks. Main thread only.
class ClipboardPreviewResolver final : public ClipboardPreviewResolving {
public:
    struct Dependencies {
        std::filesystem::path remoteImagePreviewsDirectory;
        ClipboardHistoryRepository& persistence;
        ClipboardPreviewSources sources;
        std::function<bool(const std::string& path)> fileExists;
        WorkerPool& pool;
        MainExecutor& main;
    };

    explicit ClipboardPreviewResolver(Dependencies dependencies);
    ~ClipboardPreviewResolver() override;
    ClipboardPreviewResolver(const ClipboardPreviewResolver&) = delete;
    ClipboardPreviewResolver& operator=(const ClipboardPreviewResolver&) = delete;

    // The first http or https link in the text whose path has no extension or an image one.
    [[nodiscard]] static std::optional<URL> remoteImageCandidate(std::string_view text);

    // The stored preview of the image; none while it is being fetched or after it failed.
    [[nodiscard]] std::optional<ClipboardRemoteImagePreview> remoteImagePreview(const URL& imageURL);
    // The link preview of the page the whole text is; none until it has been resolved.
    [[nodiscard]] std::optional<ClipboardWebsiteLinkPreview> linkPreview(std::string_view text);
    // The icon address of the site of the page the whole text is; its "favicon.ico"
    // until a better one has been found.
    [[nodiscard]] std::optional<std::string> websiteIcon(std::string_view text);

    [[nodiscard]] const std::filesystem::path& remoteImagePreviewsDirectory() const {
        return remoteImagePreviewsDirectory_;
    }

    [[nodiscard]] std::set<std::string> activeRemoteImageFilenames(const std::vector<std::string>& texts) override;
    void resetRemoteImages(std::int64_t revision) override;
    void setOnResolved(std::function<void()> handler) override { onResolved_ = std::move(handler); }
    void setOnRemoteImageStored(std::function<void()> handler) override { onRemoteImageStored_ = std::move(handler); }

private:
    // A job in flight; `id` tells it apart from a later job for the same key.
    struct Task {
        std::uint64_t id;
        CancellationToken token;
    };
    using Tasks = std::map<std::string, Task>;

    [[nodiscard]] bool previewFileExists(const std::string& filename) const;
    void ensureRemoteImagePreview(const URL& imageURL);
    void scheduleRemoteImageDownload(const URL& imageURL, const std::string& key, const std::string& filename);
    void finishRemoteImageDownload(std::string key, std::string filename, std::int64_t generation, Task task,
                                   std::optional<ClipboardRemoteImagePreviewPayload> payload);
    void finishRemoteImageWrite(std::string key, std::string filename, std::int64_t generation, CancellationToken token,
                                std::optional<std::int64_t> pixelWidth, std::optional<std::int64_t> pixelHeight,
                                bool written);
    void finishLinkPreview(std::string key, Task task, std::optional<ClipboardWebsiteLinkPreview> preview);
    void finishWebsiteIcon(std::string key, Task task, std::optional<URL> icon);

    // Registers a task under `key` and runs `start` with its token on the pool.
    Task startTask(Tasks& tasks, const std::string& key);
    // Whether `task` is still the one registered under `key`; unregisters it when so.
    [[nodiscard]] static bool takeRegistration(Tasks& tasks, const std::string& key, const Task& task);
    void notifyResolved() const;

    std::filesystem::path remoteImagePreviewsDirectory_;
    ClipboardHistoryRepository& persistence_;
    ClipboardPreviewSources sources_;
    std::function<bool(const std::string&)> fileExists_;
    WorkerPool& pool_;
    MainExecutor& main_;
    std::function<void()> onResolved_;
    std::function<void()> onRemoteImageStored_;
    std::map<std::string, std::string> websiteIconCache_;
    Tasks websiteIconTasks_;
    std::map<std::string, ClipboardWebsiteLinkPreview> websitePreviewCache_;
    Tasks websitePreviewTasks_;
    std::map<std::string, ClipboardRemoteImagePreview> remoteImageCache_;
    std::set<std::string> remoteImageFailures_;
    Tasks remoteImageTasks_;
    std::int64_t remoteGeneration_ = 0;
    std::uint64_t nextTaskID_ = 0;
    WeakReferenceFactory<ClipboardPreviewResolver> weakFactory_{*this};
};

} // namespace kestrovane
