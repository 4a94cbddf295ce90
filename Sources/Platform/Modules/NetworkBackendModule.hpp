#pragma once

#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "Platform/Modules/BackendModule.hpp"

namespace kestrovane {

class WorkerPool;

// The HTTP transport's back-end module, kestrovane-network: libcurl with its TLS stack.
namespace NetworkBackendModule {

// The application's one client over the module's transport.
using Factory = HTTPDataClient();

inline const BackendModuleDescription description{
    .title = "network", .fileName = "kestrovane-network.so", .factorySymbol = "kestrovaneMakeHTTPDataClient"};

// The process's one, found where the program's modules live.
[[nodiscard]] BackendModule& live();

// A client that loads `module` on its first request and then hands every request
// to the module's client. Without the module each request fails with an error
// naming it, completed on `pool` as the transport completes off the caller's thread.
[[nodiscard]] HTTPDataClient loadedClient(BackendModule& module, WorkerPool& pool);

} // namespace NetworkBackendModule
} // namespace kestrovane
