#pragma once

#include "KestrovaneShared/HTTP/HTTPDataError.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kestrovane {

// The body of one response, never holding more than `maximumBytes`. Exactly the
// limit is accepted, one byte more is not, whether or not a length was announced.
class BoundedHTTPDataAccumulator {
public:
    // Largest first reservation, so a large limit or announced length costs
    // nothing up front.
    static constexpr std::size_t maximumInitialCapacity = 262'144;

    // Throws dataLengthExceedsMaximum when the limit is negative or smaller than
    // the announced length (-1: unknown), before any body byte is read.
    BoundedHTTPDataAccumulator(std::int64_t expectedLength, std::int64_t maximumBytes);

    // Throws dataLengthExceedsMaximum, storing nothing of `chunk`, when it would
    // pass the limit.
    void append(std::span<const std::uint8_t> chunk);

    [[nodiscard]] std::vector<std::uint8_t> takeData() { return std::move(data_); }

private:
    std::vector<std::uint8_t> data_;
    std::int64_t maximumBytes_;
};

} // namespace kestrovane
