#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class QApplication;

namespace kestrovane::test {

// Chooses Qt's offscreen platform unless ctest or the test chose one, so a test
// program run by hand behaves as under ctest and never aborts for want of a display.
// Call before the application object is made.
void useOffscreenPlatformUnlessChosen();

// The application object the main-loop and window tests need, created once per
// process under the offscreen platform (unless a platform was chosen): a
// QApplication, as the running launcher has. Null when something else already made
// a plain core application.
QApplication* qtGuiTestApplication();

// For a test that needs Qt itself on an X server: creates the application on the
// xcb platform if none exists yet. Why the test cannot run when there is no X server
// or the process's application already runs elsewhere (ctest runs each test in a
// process of its own, so only a hand-run program sees that); none when it can.
[[nodiscard]] std::optional<std::string> qtOnX11Unavailable();

// Runs the Qt main loop until `done` holds; false if the safety bound passes first.
bool processEventsUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds safetyBound = std::chrono::seconds(10));

} // namespace kestrovane::test
