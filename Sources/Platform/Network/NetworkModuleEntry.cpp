/*
 * Exports the factory function that hands out the live HTTP data client, its signature checked at
 * compile time against `NetworkBackendModule::Factory`.
 */
#include "Platform/Modules/BackendModuleExport.hpp"
#include "Platform/Modules/NetworkBackendModule.hpp"
#include "Platform/Network/CurlHTTPTransport.hpp"

KESTROVANE_BACKEND_MODULE_FACTORY kestrovane::HTTPDataClient kestrovaneMakeHTTPDataClient() {
    return kestrovane::liveHTTPDataClient();
}

static_assert(std::is_same_v<decltype(kestrovaneMakeHTTPDataClient), kestrovane::NetworkBackendModule::Factory>);
