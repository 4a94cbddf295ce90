#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace kestrovane {

// The shared load ran; `data` is absent when it produced nothing.
struct BoundedDataLoadCompleted {
    std::optional<std::vector<std::uint8_t>> data;

    bool operator==(const BoundedDataLoadCompleted&) const = default;
};

// Refused or abandoned by the bounds, by eviction or by cancellation. Callers treat
// it as an absent result; it is never an error.
struct BoundedDataLoadNotAdmitted {
    bool operator==(const BoundedDataLoadNotAdmitted&) const = default;
};

using BoundedDataLoadOutcome = std::variant<BoundedDataLoadCompleted, BoundedDataLoadNotAdmitted>;

} // namespace kestrovane
