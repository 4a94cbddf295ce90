/*
 * Keeps the parsed ignore patterns of recently used folders and parses again when an ignore file
 * changes. Each lookup first takes file signatures, then compares them with the stored entry and
 * reads the files only on a mismatch. A map holds the entries and a list their keys, most recently
 * used first. Both are guarded by one mutex and must hold the same keys.
 */
#include "FileSearchFeature/FileSearchIgnoreFilePatternCache.hpp"

#include "FileSearchFeature/FileSearchPaths.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace kestrovane {

FileSearchIgnoreFilePatternCache::FileSearchIgnoreFilePatternCache(std::vector<std::string> fileNames,
                                                                   std::size_t maxEntryCount)
    : fileNames_(std::move(fileNames)), maxEntryCount_(maxEntryCount) {}

// Gives one signature per file name, in the same order, which parse relies on when it indexes both
// lists together.
std::vector<FileSearchIgnoreFilePatternCache::Signature>
FileSearchIgnoreFilePatternCache::signatures(const std::string& folder) const {
    std::vector<Signature> result;
    result.reserve(fileNames_.size());
    for (const auto& name : fileNames_) {
        struct stat info {};
        const auto path = folder + "/" + name;
        // A folder that bears an ignore file's name counts as missing.
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            result.push_back({true, std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                              std::int64_t(info.st_size)});
        } else {
            result.push_back({});
        }
    }
    return result;
}

std::shared_ptr<const IgnorePatternList>
FileSearchIgnoreFilePatternCache::parse(const std::string& folder, const std::vector<Signature>& signatures) const {
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < fileNames_.size(); ++index) {
        // Most folders hold none of the files: what the signature saw missing is not opened.
        if (!signatures[index].exists) {
            continue;
        }
        std::ifstream stream(folder + "/" + fileNames_[index], std::ios::binary);
        // The file may have vanished or be unreadable since its signature was taken; the others
        // still count.
        if (!stream) {
            continue;
        }
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        if (isValidUTF8(text)) {
            const auto fileLines = IgnorePatternList::ignoreFileLines(text);
            lines.insert(lines.end(), fileLines.begin(), fileLines.end());
        }
    }
    return std::make_shared<const IgnorePatternList>(IgnorePatternList::fromIgnoreFileLines(lines));
}

std::shared_ptr<const IgnorePatternList> FileSearchIgnoreFilePatternCache::patterns(const std::string& folder) {
    // Taken before the files are read: an edit in between leaves an older signature in the cache,
    // so the next lookup notices the difference and parses again.
    const auto fresh = signatures(folder);
    const auto key = file_search_paths::standardized(folder);
    {
        std::lock_guard lock(mutex_);
        if (auto found = entries_.find(key); found != entries_.end() && found->second.signatures == fresh) {
            // Splicing moves the list node without invalidating iterators, so the one stored in
            // the entry stays good.
            recency_.splice(recency_.begin(), recency_, found->second.recency);
            return found->second.patterns;
        }
    }
    // Files are read outside the lock; two searches missing the same folder both read it.
    auto parsed = parse(folder, fresh);
    std::lock_guard lock(mutex_);
    // Looked up again because another thread may have added the folder while the lock was
    // released; a second push would leave its key in the list twice.
    if (auto found = entries_.find(key); found != entries_.end()) {
        found->second.signatures = fresh;
        found->second.patterns = parsed;
        recency_.splice(recency_.begin(), recency_, found->second.recency);
    } else {
        recency_.push_front(key);
        entries_.emplace(key, Entry{fresh, parsed, recency_.begin()});
    }
    // The map entry goes first, since its key is read from the list's last node. With a maximum of
    // 0 nothing stays cached, yet the caller still gets its patterns.
    while (entries_.size() > maxEntryCount_) {
        entries_.erase(recency_.back());
        recency_.pop_back();
    }
    return parsed;
}

// Leaves the recency order alone and does not check whether the entry is still current.
bool FileSearchIgnoreFilePatternCache::holds(const std::string& folder) const {
    std::lock_guard lock(mutex_);
    return entries_.contains(file_search_paths::standardized(folder));
}

std::size_t FileSearchIgnoreFilePatternCache::entryCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

} // namespace kestrovane
