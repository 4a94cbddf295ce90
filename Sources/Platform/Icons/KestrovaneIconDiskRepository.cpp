/*
 * Answers an icon request from the cache folder or, failing that, from the network. A request runs
 * on the pool: the address gives the file name, storedIconData reads and normalises that file, and
 * on a miss download starts a transfer whose result returns to the pool for storeDownload. That
 * writes the normalised bytes and then has enforceLimits prune the folder. The lambdas in between
 * hold a shared pointer to the repository, so it stays alive while work is pending, and they hand
 * the completion on by move.
 */
#include "Platform/Icons/KestrovaneIconDiskRepository.hpp"

#include "KestrovaneImages/KestrovaneIconNormalization.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Text/SHA256Digest.hpp"
#include "Platform/Icons/KestrovaneIconFileSystem.hpp"

#include <algorithm>
#include <system_error>

namespace kestrovane {

namespace {

// The folder is only a cache of downloads: a file that cannot be kept is logged,
// and the icon is shown all the same.
void logUnkept(const std::filesystem::path& file, const std::exception& error) {
    // Built once, at the first failure; the language makes that construction thread-safe when
    // several workers arrive together.
    static const Logger logger("Icons");
    logger.warning("Could not keep the downloaded icon " + file.filename().string() + ": " + error.what());
}

// Errors of removal are ignored: a file that cannot go is tried again by the next pruning.
void removeQuietly(const KestrovaneIconFileSystem& files, const std::filesystem::path& path) {
    // Exceptions of other types still reach the caller.
    try {
        files.removeItem(path);
    } catch (const std::system_error&) {
    }
}

} // namespace

// The constructor is private, so std::make_shared cannot reach it. A shared pointer must own the
// object before iconData runs, because shared_from_this throws std::bad_weak_ptr otherwise.
std::shared_ptr<KestrovaneIconDiskRepository>
KestrovaneIconDiskRepository::create(std::shared_ptr<const KestrovaneIconFileSystem> files, HTTPDataClient httpClient,
                                     std::filesystem::path cacheDirectory, WorkerPool& pool) {
    return std::shared_ptr<KestrovaneIconDiskRepository>(
        new KestrovaneIconDiskRepository(std::move(files), std::move(httpClient), std::move(cacheDirectory), pool));
}

KestrovaneIconDiskRepository::KestrovaneIconDiskRepository(std::shared_ptr<const KestrovaneIconFileSystem> files,
                                                           HTTPDataClient httpClient,
                                                           std::filesystem::path cacheDirectory, WorkerPool& pool)
    : files_(std::move(files)), httpClient_(std::move(httpClient)), cacheDirectory_(std::move(cacheDirectory)),
      pool_(pool) {}

void KestrovaneIconDiskRepository::iconData(const std::string& url, const CancellationToken& token,
                                            Completion completion) {
    // Address and token are captured by value, since the caller's references may be gone when the
    // worker starts.
    pool_.submit([self = shared_from_this(), url, token, completion = std::move(completion)]() mutable {
        const auto file = self->cacheDirectory_ / sha256PNGFilename(url);
        // The token is not looked at here, so a stored icon is answered even after a cancel.
        if (auto stored = self->storedIconData(file)) {
            completion(std::move(stored));
            return;
        }
        self->download(url, file, token, std::move(completion));
    });
}

std::optional<KestrovaneIconDiskRepository::Bytes>
KestrovaneIconDiskRepository::storedIconData(const std::filesystem::path& file) const {
    if (const auto stored = files_->readRegularFileData(file, maximumRemoteBytes)) {
        if (auto normalized = KestrovaneIconNormalization::normalizedIconData(*stored)) {
            // Bytes that normalising changed are written back. The caller gets the normalised
            // bytes whether or not that write succeeds.
            if (*normalized != *stored) {
                try {
                    files_->writeAtomically(file, *normalized);
                } catch (const std::system_error& error) {
                    logUnkept(file, error);
                }
            }
            return normalized;
        }
    }
    // Damaged, foreign or oversized content is fetched again.
    removeQuietly(*files_, file);
    return std::nullopt;
}

void KestrovaneIconDiskRepository::download(const std::string& url, const std::filesystem::path& file,
                                            const CancellationToken& token, Completion completion) {
    HTTPRequest request;
    request.url = url;
    request.headers = {{"User-Agent", userAgent}};
    request.timeout = downloadTimeout;
    httpClient_.data(
        request, maximumRemoteBytes, token,
        [self = shared_from_this(), file, completion = std::move(completion)](HTTPDataResult result) mutable {
            // A result that holds no response ends the request with nothing and leaves the folder
            // untouched.
            auto* download = std::get_if<HTTPDataResponse>(&result);
            if (download == nullptr) {
                completion(std::nullopt);
                return;
            }
            // Normalising and writing go back to the pool, so they do not hold up the thread that
            // delivers the transfer.
            self->pool_.submit(
                [self, file, download = std::move(*download), completion = std::move(completion)]() mutable {
                    completion(self->storeDownload(download, file));
                });
        });
}

std::optional<KestrovaneIconDiskRepository::Bytes>
KestrovaneIconDiskRepository::storeDownload(const HTTPDataResponse& download, const std::filesystem::path& file) const {
    const auto& response = download.response;
    // Statuses 200 to 399 pass. The announced length is compared with the upper limit alone, so a
    // negative one passes as well.
    if (response.statusCode < 200 || response.statusCode > 399 || response.expectedContentLength > maximumRemoteBytes) {
        return std::nullopt;
    }
    auto normalized = KestrovaneIconNormalization::normalizedIconData(download.body);
    if (!normalized) {
        return std::nullopt;
    }
    try {
        // Repeated for each store, so the folder may be missing at first or vanish while the
        // program runs.
        files_->createDirectory(cacheDirectory_);
        files_->writeAtomically(file, *normalized);
    } catch (const std::system_error& error) {
        logUnkept(file, error);
        return normalized;
    }
    enforceLimits(file);
    return normalized;
}

void KestrovaneIconDiskRepository::enforceLimits(const std::filesystem::path& kept) const {
    auto listing = files_->listDirectory(cacheDirectory_);
    if (!listing) {
        return;
    }
    // Newest first; a file without a readable date counts as the oldest.
    std::stable_sort(listing->begin(), listing->end(), [](const auto& lhs, const auto& rhs) {
        return lhs.modificationTime.value_or(WallTime::min()) > rhs.modificationTime.value_or(WallTime::min());
    });
    std::erase_if(*listing, [](const auto& file) { return !file.isRegularFile; });
    // The file just stored is judged first, so its own pruning never removes it.
    const auto keptEntry =
        std::find_if(listing->begin(), listing->end(), [&kept](const auto& file) { return file.path == kept; });
    // Moves the kept file to the front and leaves the others in order: with K kept, A B K C
    // becomes K A B C. The paths compare equal because both are built from cacheDirectory_.
    if (keptEntry != listing->end()) {
        std::rotate(listing->begin(), keptEntry, keptEntry + 1);
    }
    std::size_t keptCount = 0;
    std::int64_t keptBytes = 0;
    for (const auto& file : *listing) {
        const std::int64_t bytes = file.byteCount.value_or(0);
        // A file that does not fit is removed, but smaller, older ones after it may still stay.
        // With 60,000,000 bytes kept, 7,108,864 are left: a file of 8,000,000 goes, and a
        // following one of 5,000,000 is kept. Subtracting from the maximum, instead of adding to
        // the sum, cannot overflow.
        if (keptCount < maximumEntryCount && bytes >= 0 && bytes <= maximumTotalBytes - keptBytes) {
            ++keptCount;
            keptBytes += bytes;
        } else {
            removeQuietly(*files_, file.path);
        }
    }
}

} // namespace kestrovane
