#pragma once

#include <exception>

namespace kestrovane {

// Why a weather request produced no reading, besides transport and decoding errors.
class WeatherLookupError final : public std::exception {
public:
    enum class Kind {
        // A request URL could not be built from its base and query items.
        invalidURL,
        // A status outside 200 to 299, or a MET Norway answer without a time series or
        // with a wind speed too large to convert.
        requestFailed,
    };

    explicit WeatherLookupError(Kind kind) : kind_(kind) {}

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    // "Weather unavailable" or "Weather request failed".
    [[nodiscard]] const char* what() const noexcept override;

private:
    Kind kind_;
};

} // namespace kestrovane
