#pragma once

#include "StoreFeature/JavaScript/GenericJSRuntimeClient.hpp"

namespace kestrovane {

class MainExecutor;
class StoreFileSystem;
class WorkerPool;

// The live client over one pool of Node sessions that lives as long as any copy
// of the client; Node.js is looked for on every render with this program's
// "PATH" and home folder as they are now. Request lines are written on
// `workers`. `main`, `workers` and `fileSystem` must outlive the client.
[[nodiscard]] GenericJSRuntimeClient liveGenericJSRuntimeClient(MainExecutor& main, WorkerPool& workers,
                                                                const StoreFileSystem& fileSystem);

} // namespace kestrovane
