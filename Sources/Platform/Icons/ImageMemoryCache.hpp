#pragma once

#include <QImage>

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

namespace kestrovane {

// Decoded images kept in memory, bounded by count and by estimated byte cost; the
// least recently used go first. An image costlier than the whole limit is not kept.
// Main thread only.
class ImageMemoryCache {
public:
    ImageMemoryCache(std::size_t countLimit, std::int64_t totalCostLimit);

    [[nodiscard]] std::optional<QImage> image(const std::string& key);
    void insert(const std::string& key, const QImage& image);

    [[nodiscard]] std::size_t count() const { return entries_.size(); }
    [[nodiscard]] std::int64_t totalCost() const { return totalCost_; }

private:
    struct Entry {
        std::string key;
        QImage image;
        std::int64_t cost;
    };

    void remove(std::list<Entry>::iterator entry);

    std::size_t countLimit_;
    std::int64_t totalCostLimit_;
    std::int64_t totalCost_ = 0;
    std::list<Entry> recency_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
};

} // namespace kestrovane
