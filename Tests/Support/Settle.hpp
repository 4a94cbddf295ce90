#pragma once

namespace kestrovane {
class ManualExecutor;
class ManualWorkerPool;
} // namespace kestrovane

namespace kestrovane::test {

// Runs what is due on `main` and every job of `pool`, round after round, so work
// that hops between the pool and the main thread finishes; delayed work that is
// not yet due stays queued.
void settle(ManualExecutor& main, ManualWorkerPool& pool);

} // namespace kestrovane::test
