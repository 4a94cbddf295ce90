#pragma once

#include <stdexcept>

namespace kestrovane {

// Why a carrier lookup failed; what() is the sentence the user reads.
class TrackingLookupError : public std::runtime_error {
public:
    enum class Kind { invalidTrackingNumber, invalidURL, networkError, invalidResponse };

    explicit TrackingLookupError(Kind kind);

    [[nodiscard]] Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace kestrovane
