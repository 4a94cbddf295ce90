#pragma once

#include "FileSearchFeature/IgnorePatternList.hpp"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrovane {

// The parsed ignore files of recently used folders, shared by every search. A folder's
// files are read again only when one of them appears, disappears or changes size or
// modification time; the least recently used folders go once more than 512 are held.
class FileSearchIgnoreFilePatternCache {
public:
    static constexpr std::size_t defaultMaxEntryCount = 512;

    explicit FileSearchIgnoreFilePatternCache(std::vector<std::string> fileNames = {".gitignore", ".ignore",
                                                                                    ".rayignore"},
                                              std::size_t maxEntryCount = defaultMaxEntryCount);

    // The patterns of the folder's ignore files, in file-name order, so a line of a later
    // file (".ignore", ".rayignore") overrides one of ".gitignore". Thread-safe.
    [[nodiscard]] std::shared_ptr<const IgnorePatternList> patterns(const std::string& folder);

    [[nodiscard]] bool holds(const std::string& folder) const;
    [[nodiscard]] std::size_t entryCount() const;

private:
    struct Signature {
        bool exists = false;
        std::optional<std::int64_t> modifiedAtNanoseconds;
        std::optional<std::int64_t> fileSize;
        bool operator==(const Signature&) const = default;
    };
    struct Entry {
        std::vector<Signature> signatures;
        std::shared_ptr<const IgnorePatternList> patterns;
        std::list<std::string>::iterator recency;
    };

    [[nodiscard]] std::vector<Signature> signatures(const std::string& folder) const;
    [[nodiscard]] std::shared_ptr<const IgnorePatternList> parse(const std::string& folder,
                                                                 const std::vector<Signature>& signatures) const;

    const std::vector<std::string> fileNames_;
    const std::size_t maxEntryCount_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    // The folders held, the one used last first; a walk looks up every folder it enters,
    // so using and evicting must not cost more than a step each.
    std::list<std::string> recency_;
};

} // namespace kestrovane
