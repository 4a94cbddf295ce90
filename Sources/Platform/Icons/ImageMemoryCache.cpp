/*
 * Keeps images under a count and a cost limit, dropping the least recently used first. `recency_`
 * holds the entries, newest in front, and `entries_` maps keys to its nodes.
 */
#include "Platform/Icons/ImageMemoryCache.hpp"

#include "KestrovaneImages/KestrovaneImageMemoryCostEstimator.hpp"

namespace kestrovane {

ImageMemoryCache::ImageMemoryCache(std::size_t countLimit, std::int64_t totalCostLimit)
    : countLimit_(countLimit), totalCostLimit_(totalCostLimit) {}

std::optional<QImage> ImageMemoryCache::image(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return std::nullopt;
    }
    // splice() moves the node without invalidating the iterator in `entries_`.
    recency_.splice(recency_.begin(), recency_, found->second);
    return found->second->image;
}

void ImageMemoryCache::insert(const std::string& key, const QImage& image) {
    const std::int64_t cost = KestrovaneImageMemoryCostEstimator::estimatedCost(image);
    if (cost > totalCostLimit_ || countLimit_ == 0) {
        return;
    }
    // Removed first, so the old image's slot and cost are not counted against the new one.
    if (const auto existing = entries_.find(key); existing != entries_.end()) {
        remove(existing->second);
    }
    // With limit 100, total 70 and cost 40, 70 > 60 evicts.
    while (!recency_.empty() && (entries_.size() >= countLimit_ || totalCost_ > totalCostLimit_ - cost)) {
        remove(std::prev(recency_.end()));
    }
    recency_.push_front(Entry{key, image, cost});
    entries_.emplace(key, recency_.begin());
    totalCost_ += cost;
}

void ImageMemoryCache::remove(std::list<Entry>::iterator entry) {
    totalCost_ -= entry->cost;
    entries_.erase(entry->key);
    recency_.erase(entry);
}

} // namespace kestrovane
