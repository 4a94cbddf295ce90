/*
 * Collects body chunks in one buffer and throws before a chunk would take it past the byte limit.
 */
#include "KestrovaneShared/HTTP/BoundedHTTPDataAccumulator.hpp"

#include <algorithm>

namespace kestrovane {

BoundedHTTPDataAccumulator::BoundedHTTPDataAccumulator(std::int64_t expectedLength, std::int64_t maximumBytes)
    : maximumBytes_(maximumBytes) {
    if (maximumBytes < 0 || maximumBytes < expectedLength) {
        throw HTTPDataError(HTTPDataError::Kind::dataLengthExceedsMaximum);
    }
    // A zero or unknown length falls back to the limit: -1 with a limit of 1,000,000 reserves
    // 262,144 bytes.
    const auto wanted = expectedLength > 0 ? expectedLength : maximumBytes;
    data_.reserve(static_cast<std::size_t>(std::min<std::int64_t>(wanted, maximumInitialCapacity)));
}

void BoundedHTTPDataAccumulator::append(std::span<const std::uint8_t> chunk) {
    // Never negative, since each append keeps the size within the limit; subtracting also avoids
    // overflowing a sum.
    const auto room = maximumBytes_ - static_cast<std::int64_t>(data_.size());
    if (room < static_cast<std::int64_t>(chunk.size())) {
        throw HTTPDataError(HTTPDataError::Kind::dataLengthExceedsMaximum);
    }
    data_.insert(data_.end(), chunk.begin(), chunk.end());
}

} // namespace kestrovane
