/*
 * Turns raw Celsius, percent and km/h readings into display text. Temperature and humidity pass
 * through ICU formatters bound to one locale, which the first such call builds and later calls
 * reuse; wind needs neither locale nor instance. ICU signals errors through a status code that
 * runs through a whole chain of calls and is tested once at its end, where a failure becomes a
 * fallback value.
 */
#include "WeatherFeature/WeatherMeasurementFormatter.hpp"

#include <unicode/numberformatter.h>

#include <cmath>
#include <utility>

namespace kestrovane {
namespace {

icu::Locale formattingLocale(const std::string& localeName) {
    if (!localeName.empty()) {
        return icu::Locale(localeName.c_str());
    }
    // The C locale reads as en_US_POSIX; its Fahrenheit would surprise, so it formats as the root.
    const auto& locale = icu::Locale::getDefault();
    return std::string_view(locale.getVariant()) == "POSIX" ? icu::Locale::getRoot() : locale;
}

std::string utf8(const icu::number::FormattedNumber& formatted, UErrorCode& status) {
    std::string text;
    formatted.toString(status).toUTF8String(text);
    return text;
}

} // namespace

struct WeatherMeasurementFormatter::Formatters {
    // Celsius in, the locale's weather unit out, whole degrees.
    icu::number::LocalizedNumberFormatter weatherTemperature;
    // A number with the generic "°" unit, which names no scale.
    icu::number::LocalizedNumberFormatter degrees;
    icu::number::LocalizedNumberFormatter percent;
};

WeatherMeasurementFormatter::WeatherMeasurementFormatter(std::string localeName) : localeName_(std::move(localeName)) {}

// Fills the mutable cache from a const method without a lock, so calls must stay on one thread. An
// empty locale name is resolved only at the first call: a later change of ICU's default locale
// does not reach formatters already built.
const WeatherMeasurementFormatter::Formatters& WeatherMeasurementFormatter::formatters() const {
    if (formatters_) {
        return *formatters_;
    }
    const auto locale = formattingLocale(localeName_);
    formatters_ = std::make_unique<Formatters>(Formatters{
        .weatherTemperature = icu::number::NumberFormatter::withLocale(locale)
                                  .unit(icu::MeasureUnit::getCelsius())
                                  .usage("weather")
                                  .precision(icu::number::Precision::integer()),
        .degrees = icu::number::NumberFormatter::withLocale(locale)
                       .unit(icu::MeasureUnit::getGenericTemperature())
                       .unitWidth(UNUM_UNIT_WIDTH_SHORT)
                       .precision(icu::number::Precision::integer()),
        .percent = icu::number::NumberFormatter::withLocale(locale)
                       .unit(icu::NoUnit::percent())
                       .precision(icu::number::Precision::integer()),
    });
    return *formatters_;
}

// Defaulted here because destroying the unique_ptr's target needs the complete Formatters type,
// which the header only declares.
WeatherMeasurementFormatter::~WeatherMeasurementFormatter() = default;
WeatherMeasurementFormatter::WeatherMeasurementFormatter(WeatherMeasurementFormatter&&) noexcept = default;
WeatherMeasurementFormatter& WeatherMeasurementFormatter::operator=(WeatherMeasurementFormatter&&) noexcept = default;

std::string WeatherMeasurementFormatter::temperatureText(double celsius) const {
    UErrorCode status = U_ZERO_ERROR;
    // The first pass converts and rounds in the locale's unit; the second writes
    // that number with the bare degree sign.
    const auto converted = formatters().weatherTemperature.formatDouble(celsius, status);
    // The plain decimal string has no localized digits or grouping, so the second formatter can
    // parse it. In en_US, 21.4 converts to 70.52, becomes "71" here and comes out as "71°".
    const auto decimal = converted.toDecimalNumber<std::string>(status);
    const auto text = utf8(formatters().degrees.formatDecimal(decimal, status), status);
    return U_SUCCESS(status) ? text : "--";
}

std::optional<std::string> WeatherMeasurementFormatter::humidityText(double percent) const {
    UErrorCode status = U_ZERO_ERROR;
    // The percent unit does not scale: 65 is passed as 65, not as 0.65.
    auto text = utf8(formatters().percent.formatDouble(percent, status), status);
    if (U_FAILURE(status) || text.empty()) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> WeatherMeasurementFormatter::windText(double kilometresPerHour) {
    const double rounded = std::round(kilometresPerHour);
    // 2^63 itself does not fit a signed 64-bit integer.
    if (!std::isfinite(rounded) || rounded < -9.223372036854775808e18 || rounded >= 9.223372036854775808e18) {
        return std::nullopt;
    }
    // The range check must come first, as casting a double outside the integer's range is
    // undefined. An input of -0.4 rounds to negative zero, which the cast turns into a plain 0.
    return std::to_string(static_cast<std::int64_t>(rounded)) + " km/h";
}

} // namespace kestrovane
