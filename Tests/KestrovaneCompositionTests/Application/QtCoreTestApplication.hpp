#pragma once

#include <functional>

namespace kestrovane::testing {

// The core application the main-loop tests need, created once per process.
void ensureQtCoreTestApplication();

// Runs the Qt main loop until `done` holds; false if ten seconds pass first.
bool processEventsUntil(const std::function<bool()>& done);

} // namespace kestrovane::testing
