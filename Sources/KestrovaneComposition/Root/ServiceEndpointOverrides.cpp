/*
 * Chooses the base addresses for weather and translation requests. Each public function looks up
 * its own environment variable at every call, and a value that is set has to pass `refusal` before
 * it is used. An unset, empty or refused value leads to the built-in address, so callers get an
 * address in every case and need no error path.
 */
#include "KestrovaneComposition/Root/ServiceEndpointOverrides.hpp"

#include "KestrovaneShared/Addresses/URL.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Processes/EnvironmentValue.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "Platform/Translation/TranslationPlatformFactory.hpp"

namespace kestrovane::ServiceEndpointOverrides {
namespace {

constexpr const char* weatherVariable = "KESTROVANE_WEATHER_BASE_URL";
constexpr const char* translationVariable = "KESTROVANE_TRANSLATION_BASE_URL";

const Logger& networkLogger() {
    static const Logger instance("Network");
    return instance;
}

// Why `value` may not be used; none when it may.
std::optional<std::string> refusal(std::string_view value) {
    const auto url = URL::parsed(value);
    // Covers text that does not parse as well as a missing or empty host, so the host can be
    // dereferenced further down.
    if (!url || !url->host() || url->host()->empty()) {
        return "it is not an address with a host";
    }
    const auto scheme = text::lowercased(url->scheme());
    if (scheme == "https") {
        return std::nullopt;
    }
    if (scheme != "http") {
        return "only https or http to this machine is allowed";
    }
    if (!isLoopbackHost(text::lowercased(*url->host()))) {
        return "http is allowed only to this machine (localhost or a loopback address); use https";
    }
    return std::nullopt;
}

// The hook's value when it is set and may be used.
std::optional<std::string> fromEnvironment(const char* variable) {
    auto value = environmentValue(variable);
    // Tested ahead of `refusal`, so an empty variable is passed over without an error in the log.
    if (!value || value->empty()) {
        return std::nullopt;
    }
    if (const auto reason = refusal(*value)) {
        networkLogger().error(std::string(variable) + " is ignored: " + *reason);
        return std::nullopt;
    }
    return value;
}

} // namespace

WeatherEndpoints weather() {
    const auto base = fromEnvironment(weatherVariable);
    return base ? WeatherEndpoints::sharing(*base) : WeatherEndpoints::live();
}

std::string translationBaseURL() {
    return fromEnvironment(translationVariable).value_or(std::string(TranslationPlatformFactory::googleBaseURL));
}

} // namespace kestrovane::ServiceEndpointOverrides
