#pragma once

#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "MediaFeature/MediaClients.hpp"

namespace kestrovane {

class MainExecutor;
class WorkerPool;

// The artwork bytes the now-playing card draws.
namespace MediaArtworkData {

// A file:// address is read on `pool` when it names a regular file of at most 12 MiB;
// an http(s) address is downloaded, up to 12 MiB and a minute, whatever its status;
// anything else has no bytes. Completions run on `main`, never once cancelled.
[[nodiscard]] MediaArtworkDataClient live(HTTPDataClient http, WorkerPool& pool, MainExecutor& main);

} // namespace MediaArtworkData

} // namespace kestrovane
