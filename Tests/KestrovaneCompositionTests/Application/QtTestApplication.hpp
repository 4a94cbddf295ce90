#pragma once

#include <functional>

namespace kestrovane::testing {

// The application object the main-loop and window tests need, created once per
// process: a QApplication, as the running launcher has.
void ensureQtTestApplication();

// Runs the Qt main loop until `done` holds; false if ten seconds pass first.
bool processEventsUntil(const std::function<bool()>& done);

} // namespace kestrovane::testing
