#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class KestrovaneIconFileSystem;
class WorkerPool;

// The remote icon folder: one normalised image per address, named by the SHA-256 of
// the address, kept within 256 files and 64 MiB. A stored icon is answered without
// the network; a missing or damaged one is downloaded, normalised and stored.
class KestrovaneIconDiskRepository : public std::enable_shared_from_this<KestrovaneIconDiskRepository> {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Completion = OnceCallable<void(std::optional<Bytes>)>;

    static constexpr std::size_t maximumEntryCount = 256;
    static constexpr std::int64_t maximumTotalBytes = 67'108'864;
    // The most a stored file, a download or an announced length may hold.
    static constexpr std::int64_t maximumRemoteBytes = 8'388'608;
    static constexpr std::chrono::seconds downloadTimeout{8};
    static constexpr const char* userAgent = "Mozilla/5.0 (Macintosh; Intel Mac OS X 15_0) AppleWebKit/605.1.15 "
                                             "(KHTML, like Gecko) Version/18.0 Safari/605.1.15";

    // File work runs on `pool`, which must outlive the repository's requests.
    [[nodiscard]] static std::shared_ptr<KestrovaneIconDiskRepository>
    create(std::shared_ptr<const KestrovaneIconFileSystem> files, HTTPDataClient httpClient,
           std::filesystem::path cacheDirectory, WorkerPool& pool);

    // The normalised icon of `url`, or nothing when it cannot be had. `completion`
    // runs once, on a worker or transfer thread; cancelling `token` stops a download.
    void iconData(const std::string& url, const CancellationToken& token, Completion completion);

    // Prunes the folder to its limits, newest files first, never removing `kept`.
    void enforceLimits(const std::filesystem::path& kept) const;

    [[nodiscard]] const KestrovaneIconFileSystem& files() const { return *files_; }
    [[nodiscard]] const std::filesystem::path& cacheDirectory() const { return cacheDirectory_; }

private:
    KestrovaneIconDiskRepository(std::shared_ptr<const KestrovaneIconFileSystem> files, HTTPDataClient httpClient,
                                 std::filesystem::path cacheDirectory, WorkerPool& pool);

    [[nodiscard]] std::optional<Bytes> storedIconData(const std::filesystem::path& file) const;
    void download(const std::string& url, const std::filesystem::path& file, const CancellationToken& token,
                  Completion completion);
    [[nodiscard]] std::optional<Bytes> storeDownload(const HTTPDataResponse& download,
                                                     const std::filesystem::path& file) const;

    std::shared_ptr<const KestrovaneIconFileSystem> files_;
    HTTPDataClient httpClient_;
    std::filesystem::path cacheDirectory_;
    WorkerPool& pool_;
};

} // namespace kestrovane
