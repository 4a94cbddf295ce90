/*
 * Assembles the weather lookup client from shared services and identifies the application to MET
 * Norway. `makeClient` builds the user agent once, from the contact stored at that moment, so a
 * contact changed later takes effect only in a client made afterwards. The location provider is
 * made on demand by a callback.
 */
#include "Platform/Weather/WeatherPlatformFactory.hpp"

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "KestrovaneShared/Diagnostics/ApplicationVersion.hpp"
#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "Platform/Location/GeoClueLocationManager.hpp"
#include "WeatherFeature/WeatherLocationProvider.hpp"
#include "WeatherFeature/WeatherLookupService.hpp"

#include <algorithm>

namespace kestrovane::WeatherPlatformFactory {
namespace {

bool isHeaderText(std::string_view text) {
    // Control characters fail the test, line breaks among them, which would end the header. Bytes
    // beyond ASCII fail too, whether char is signed or not.
    return std::all_of(text.begin(), text.end(), [](char character) { return character >= ' ' && character <= '~'; });
}

} // namespace

std::string metNorwayUserAgent(const UserDefaultsStore& defaults) {
    auto userAgent = "Kestrovane/" + std::string(applicationVersion());
    const auto contact = defaults.stringValue(userAgentContactKey);
    if (!contact || contact->empty()) {
        return userAgent;
    }
    // An unusable contact costs only the contact: requests still carry the name and version.
    if (!isHeaderText(*contact)) {
        Logger("Weather").error("The weather contact in \"" + std::string(userAgentContactKey) +
                                "\" is left out: use printable ASCII only, such as an e-mail or web address");
        return userAgent;
    }
    // Version 1.2 with a contact gives "Kestrovane/1.2", a space and the contact.
    return userAgent + " " + *contact;
}

WeatherLookupClient makeClient(HTTPDataClient http, WorkerPool& workers, MainExecutor& main, const Clock& clock,
                               WeatherEndpoints endpoints, const UserDefaultsStore& defaults) {
    return weatherLookupClient(std::make_shared<WeatherLookupService>(WeatherLookupServiceDependencies{
        .http = std::move(http),
        .workers = workers,
        .main = main,
        .clock = clock,
        .endpoints = std::move(endpoints),
        .userAgent = metNorwayUserAgent(defaults),
        // Over GeoClue2 on the system bus, as the launcher's desktop entry.
        .makeLocationProvider =
            [&main, &clock] {
                return std::make_unique<WeatherLocationProvider>(
                    main, clock, std::make_unique<GeoClueLocationManager>(QStringLiteral("kestrovane")));
            },
    }));
}

} // namespace kestrovane::WeatherPlatformFactory
