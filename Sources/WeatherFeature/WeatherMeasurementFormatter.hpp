#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

// The display texts of a weather reading in one locale. Built once and reused;
// main thread only.
class WeatherMeasurementFormatter {
public:
    // `localeName` is an ICU locale such as "de_DE"; empty means the user's locale.
    // The locale's number data is read at the first text formatted, from one thread at a time.
    explicit WeatherMeasurementFormatter(std::string localeName = {});
    ~WeatherMeasurementFormatter();
    WeatherMeasurementFormatter(WeatherMeasurementFormatter&&) noexcept;
    WeatherMeasurementFormatter& operator=(WeatherMeasurementFormatter&&) noexcept;

    // Whole degrees in the locale's unit for weather, without the scale letter:
    // "21°" for 21.4 °C where Celsius is used, "71°" in en_US.
    [[nodiscard]] std::string temperatureText(double celsius) const;
    // A relative humidity in percent as the locale writes a whole percentage
    // ("65%", "65 %"); none when it cannot be formatted.
    [[nodiscard]] std::optional<std::string> humidityText(double percent) const;
    // Rounded half away from zero, then " km/h"; none when that is no 64-bit integer.
    [[nodiscard]] static std::optional<std::string> windText(double kilometresPerHour);

private:
    struct Formatters;
    [[nodiscard]] const Formatters& formatters() const;

    std::string localeName_;
    mutable std::unique_ptr<Formatters> formatters_;
};

} // namespace kestrovane
