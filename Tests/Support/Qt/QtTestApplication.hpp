#pragma once

#include <functional>

class QApplication;

namespace kestrovane::testing {

// The application object the main-loop and window tests need, created once per
// process under the offscreen platform: a QApplication, as the running launcher
// has. Null when something else already made a plain core application.
QApplication* qtGuiTestApplication();

// Runs the Qt main loop until `done` holds; false if ten seconds pass first.
bool processEventsUntil(const std::function<bool()>& done);

} // namespace kestrovane::testing
