/*
 * Answers preview questions from memory or the preview folder and fetches what is missing in the
 * background. A miss registers a task under a key and submits a pool job; the job's completion
 * posts a `finish` method to the main executor, which checks that the task still counts, fills the
 * cache and calls `onResolved_`. Remote images take one more step, as their bytes are written
 * through the repository before they are cached. Callers get none or a provisional answer at first
 * and ask again after the notification. The caches and task maps have no lock and are touched on
 * the main thread.
 */
#include "ClipboardFeature/ClipboardPreviewResolver.hpp"

#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteMetadataResolver.hpp"
#include "ClipboardFeature/Website/ClipboardWebsiteURL.hpp"
#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Text/SHA256Digest.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <memory>
#include <utility>

namespace kestrovane {
namespace {

bool isWebScheme(const URL& url) {
    // Lowercasing lets a link written with "HTTPS" pass as well.
    const auto scheme = text::lowercased(url.scheme());
    return scheme == "http" || scheme == "https";
}

} // namespace

ClipboardPreviewSources ClipboardPreviewSources::over(ClipboardWebsiteMetadataResolver website,
                                                      ClipboardRemoteImagePreviewLoader remoteImages) {
    // The sources are copied into jobs, and the copies share one resolver and one loader. A
    // running job therefore keeps the object it calls alive, even when the preview resolver is
    // destroyed meanwhile.
    const auto shared = std::make_shared<const ClipboardWebsiteMetadataResolver>(std::move(website));
    const auto loader = std::make_shared<const ClipboardRemoteImagePreviewLoader>(std::move(remoteImages));
    return {
        .linkPreview =
            [shared](const URL& page, const CancellationToken& token, auto completion) {
                shared->previewResolver.resolvePreview(page, token, std::move(completion));
            },
        .websiteIcon =
            [shared](const URL& page, const CancellationToken& token, auto completion) {
                shared->iconResolver.resolveIcon(page, token, std::move(completion));
            },
        .remoteImage = [loader](const URL& image, const CancellationToken& token,
                                auto completion) { loader->loadPreview(image, token, std::move(completion)); },
    };
}

ClipboardPreviewResolver::ClipboardPreviewResolver(Dependencies dependencies)
    : remoteImagePreviewsDirectory_(std::move(dependencies.remoteImagePreviewsDirectory)),
      persistence_(dependencies.persistence), sources_(std::move(dependencies.sources)),
      fileExists_(std::move(dependencies.fileExists)), pool_(dependencies.pool), main_(dependencies.main) {}

// Jobs may still be running at this point. Cancelling tells them to stop early, and a result that
// arrives anyway goes to a weakly bound method, which does nothing once the resolver is gone.
ClipboardPreviewResolver::~ClipboardPreviewResolver() {
    for (const auto* tasks : {&websiteIconTasks_, &websitePreviewTasks_, &remoteImageTasks_}) {
        for (const auto& [key, task] : *tasks) {
            task.token.cancel();
        }
    }
}

std::optional<URL> ClipboardPreviewResolver::remoteImageCandidate(std::string_view text) {
    for (auto& url : ClipboardWebsiteURL::detectedWebURLs(text)) {
        const auto extension = text::lowercased(url.pathExtension());
        // For a text with links to "page.html" and then "photo.PNG", the first is skipped and the
        // second returned. A path without an extension is accepted because it may still serve an
        // image; the loader decides that from the response.
        if (isWebScheme(url) && (extension.empty() || clipboardPreviewImageExtensions().contains(extension))) {
            return std::move(url);
        }
    }
    return std::nullopt;
}

bool ClipboardPreviewResolver::previewFileExists(const std::string& filename) const {
    return fileExists_((remoteImagePreviewsDirectory_ / filename).string());
}

std::optional<ClipboardRemoteImagePreview> ClipboardPreviewResolver::remoteImagePreview(const URL& imageURL) {
    assertMainThread();
    const auto& key = imageURL.absoluteString();
    if (const auto cached = remoteImageCache_.find(key); cached != remoteImageCache_.end()) {
        if (previewFileExists(cached->second.filename)) {
            return cached->second;
        }
        // Deleted behind our back: fetch it again.
        remoteImageCache_.erase(cached);
        // A key left among the failures would make `scheduleRemoteImageDownload` return without
        // starting a job.
        remoteImageFailures_.erase(key);
    }
    // The name is derived from the address alone, so a preview stored by an earlier run is found
    // without any index.
    auto filename = sha256PNGFilename(key);
    if (previewFileExists(filename)) {
        return remoteImageCache_[key] = ClipboardRemoteImagePreview{std::move(filename), std::nullopt, std::nullopt};
    }
    scheduleRemoteImageDownload(imageURL, key, filename);
    return std::nullopt;
}

// Starts the fetch of a page's thumbnail ahead of the first request for it. Unlike
// `remoteImagePreview`, it takes a cached entry as it is, without looking for the file.
void ClipboardPreviewResolver::ensureRemoteImagePreview(const URL& imageURL) {
    const auto& key = imageURL.absoluteString();
    if (remoteImageCache_.contains(key)) {
        return;
    }
    auto filename = sha256PNGFilename(key);
    if (previewFileExists(filename)) {
        remoteImageCache_[key] = ClipboardRemoteImagePreview{std::move(filename), std::nullopt, std::nullopt};
        return;
    }
    scheduleRemoteImageDownload(imageURL, key, filename);
}

ClipboardPreviewResolver::Task ClipboardPreviewResolver::startTask(Tasks& tasks, const std::string& key) {
    // This only records the task; the caller submits the job with the returned token. The fresh id
    // is what later separates this job from another one registered under the same key.
    const Task task{++nextTaskID_, CancellationToken()};
    tasks.insert_or_assign(key, task);
    return task;
}

bool ClipboardPreviewResolver::takeRegistration(Tasks& tasks, const std::string& key, const Task& task) {
    const auto registered = tasks.find(key);
    // If job 4 was replaced by job 7 under the same key, the late result of 4 finds id 7 here, is
    // refused and leaves 7 registered.
    if (registered == tasks.end() || registered->second.id != task.id) {
        return false;
    }
    tasks.erase(registered);
    return true;
}

void ClipboardPreviewResolver::scheduleRemoteImageDownload(const URL& imageURL, const std::string& key,
                                                           const std::string& filename) {
    // A failed address is not tried again until `resetRemoteImages` clears the failures or its
    // cached file turns out to be deleted. An address already in flight gets no second job.
    if (remoteImageFailures_.contains(key) || remoteImageTasks_.contains(key)) {
        return;
    }
    const auto task = startTask(remoteImageTasks_, key);
    // The generation is captured now, so the finishing steps can tell whether a reset happened
    // after this point.
    auto finish =
        weakFactory_.bind(&ClipboardPreviewResolver::finishRemoteImageDownload, key, filename, remoteGeneration_, task);
    pool_.submit(
        [load = sources_.remoteImage, imageURL, token = task.token, main = &main_, finish = std::move(finish)] {
            // The completion may run on any thread, so it touches no member and only posts the
            // result to the main executor.
            load(imageURL, token, [main, finish](std::optional<ClipboardRemoteImagePreviewPayload> payload) {
                main->post([finish, payload = std::move(payload)]() mutable { finish(std::move(payload)); });
            });
        });
}

void ClipboardPreviewResolver::finishRemoteImageDownload(std::string key, std::string filename, std::int64_t generation,
                                                         Task task,
                                                         std::optional<ClipboardRemoteImagePreviewPayload> payload) {
    // `takeRegistration` comes last because it erases: a cancelled or outdated result must not
    // remove the entry of a newer job for the same key.
    if (task.token.isCancelled() || generation != remoteGeneration_ ||
        !takeRegistration(remoteImageTasks_, key, task)) {
        return;
    }
    if (!payload) {
        remoteImageFailures_.insert(std::move(key));
        return;
    }
    persistence_.writeRemoteImagePreview(std::move(payload->data), filename,
                                         weakFactory_.bind(&ClipboardPreviewResolver::finishRemoteImageWrite, key,
                                                           filename, generation, task.token, payload->pixelWidth,
                                                           payload->pixelHeight));
}

void ClipboardPreviewResolver::finishRemoteImageWrite(std::string key, std::string filename, std::int64_t generation,
                                                      CancellationToken token, std::optional<std::int64_t> pixelWidth,
                                                      std::optional<std::int64_t> pixelHeight, bool written) {
    if (!written) {
        remoteImageFailures_.insert(std::move(key));
        return;
    }
    // The task left `remoteImageTasks_` before the write began, so a reset during the write cannot
    // cancel its token. The generation shows it instead: a write started in generation 2 that ends
    // in generation 3 is deleted.
    if (token.isCancelled() || generation != remoteGeneration_) {
        // Written after a reset: the fresh state must not keep it.
        persistence_.deleteRemoteImagePreviews({std::move(filename)});
        return;
    }
    // The cache is filled before the callbacks run, so a handler that asks for the image again
    // gets this preview with its sizes.
    remoteImageCache_[key] = ClipboardRemoteImagePreview{std::move(filename), pixelWidth, pixelHeight};
    if (onRemoteImageStored_) {
        onRemoteImageStored_();
    }
    notifyResolved();
}

std::optional<ClipboardWebsiteLinkPreview> ClipboardPreviewResolver::linkPreview(std::string_view text) {
    assertMainThread();
    const auto page = ClipboardWebsiteURL::webURL(text);
    // Previews are kept per page, whereas `websiteIcon` uses a key per site, so pages of one site
    // share a single icon job.
    const auto key = page ? ClipboardWebsiteURL::pageKey(*page) : std::nullopt;
    if (!key) {
        return std::nullopt;
    }
    if (const auto cached = websitePreviewCache_.find(*key); cached != websitePreviewCache_.end()) {
        return cached->second;
    }
    if (!websitePreviewTasks_.contains(*key)) {
        const auto task = startTask(websitePreviewTasks_, *key);
        auto finish = weakFactory_.bind(&ClipboardPreviewResolver::finishLinkPreview, *key, task);
        pool_.submit([resolve = sources_.linkPreview, page = *page, token = task.token, main = &main_,
                      finish = std::move(finish)] {
            resolve(page, token, [main, finish](std::optional<ClipboardWebsiteLinkPreview> preview) {
                main->post([finish, preview = std::move(preview)]() mutable { finish(std::move(preview)); });
            });
        });
    }
    return std::nullopt;
}

void ClipboardPreviewResolver::finishLinkPreview(std::string key, Task task,
                                                 std::optional<ClipboardWebsiteLinkPreview> preview) {
    if (task.token.isCancelled() || !takeRegistration(websitePreviewTasks_, key, task)) {
        return;
    }
    const auto cached = websitePreviewCache_.find(key);
    // The old value is copied before the cache is overwritten, so that an unchanged preview causes
    // no notification.
    const auto before = cached == websitePreviewCache_.end() ? std::nullopt : std::optional(cached->second);
    // A missing preview is not cached or marked as failed, so the next `linkPreview` call for the
    // page starts a new job.
    if (preview) {
        websitePreviewCache_.insert_or_assign(key, *preview);
        if (preview->thumbnailURL) {
            ensureRemoteImagePreview(*preview->thumbnailURL);
        }
    }
    if (preview && preview != before) {
        notifyResolved();
    }
}

std::optional<std::string> ClipboardPreviewResolver::websiteIcon(std::string_view text) {
    assertMainThread();
    const auto page = ClipboardWebsiteURL::webURL(text);
    const auto key = page ? ClipboardWebsiteURL::siteKey(*page) : std::nullopt;
    if (!key) {
        return std::nullopt;
    }
    // A fixed icon needs neither cache nor job.
    if (const auto fixed = ClipboardWebsiteURL::fixedIconURL(*page)) {
        return fixed->absoluteString();
    }
    if (const auto cached = websiteIconCache_.find(*key); cached != websiteIconCache_.end()) {
        return cached->second;
    }
    if (!websiteIconTasks_.contains(*key)) {
        const auto task = startTask(websiteIconTasks_, *key);
        auto finish = weakFactory_.bind(&ClipboardPreviewResolver::finishWebsiteIcon, *key, task);
        pool_.submit([resolve = sources_.websiteIcon, page = *page, token = task.token, main = &main_,
                      finish = std::move(finish)] {
            resolve(page, token, [main, finish](std::optional<URL> icon) {
                main->post([finish, icon = std::move(icon)]() mutable { finish(std::move(icon)); });
            });
        });
    }
    // While the job runs, or after it found nothing, the conventional address serves as the
    // answer.
    const auto favicon = ClipboardWebsiteURL::siteURL(*page, "favicon.ico");
    return favicon ? std::optional(favicon->absoluteString()) : std::nullopt;
}

void ClipboardPreviewResolver::finishWebsiteIcon(std::string key, Task task, std::optional<URL> icon) {
    // `icon` is tested after the registration has been taken. Tested earlier, a job without a
    // result would stay registered and block later attempts for the site.
    if (task.token.isCancelled() || !takeRegistration(websiteIconTasks_, key, task) || !icon) {
        return;
    }
    auto& cached = websiteIconCache_[key];
    if (cached != icon->absoluteString()) {
        cached = icon->absoluteString();
        notifyResolved();
    }
}

// Names the preview files the given texts still refer to, directly or through a page's thumbnail.
// It reads caches and starts no fetch, so a page whose preview is not resolved adds no thumbnail.
std::set<std::string> ClipboardPreviewResolver::activeRemoteImageFilenames(const std::vector<std::string>& texts) {
    std::set<std::string> filenames;
    for (const auto& text : texts) {
        if (const auto candidate = remoteImageCandidate(text)) {
            filenames.insert(sha256PNGFilename(candidate->absoluteString()));
        }
        const auto page = ClipboardWebsiteURL::webURL(text);
        const auto key = page ? ClipboardWebsiteURL::pageKey(*page) : std::nullopt;
        // Using `end()` for a missing key lets the single check below cover both no key and no
        // cached preview.
        const auto cached = key ? websitePreviewCache_.find(*key) : websitePreviewCache_.end();
        if (cached != websitePreviewCache_.end() && cached->second.thumbnailURL) {
            filenames.insert(sha256PNGFilename(cached->second.thumbnailURL->absoluteString()));
        }
    }
    return filenames;
}

void ClipboardPreviewResolver::resetRemoteImages(std::int64_t revision) {
    assertMainThread();
    // Cancelling reaches downloads that are still registered; the new generation also catches
    // those already being written. Link previews and icons are kept.
    ++remoteGeneration_;
    for (const auto& [key, task] : remoteImageTasks_) {
        task.token.cancel();
    }
    remoteImageTasks_.clear();
    remoteImageCache_.clear();
    remoteImageFailures_.clear();
    persistence_.clearRemoteImagePreviews(revision);
}

void ClipboardPreviewResolver::notifyResolved() const {
    // Calling an empty `std::function` would throw, and the handler is set separately after
    // construction.
    if (onResolved_) {
        onResolved_();
    }
}

} // namespace kestrovane
