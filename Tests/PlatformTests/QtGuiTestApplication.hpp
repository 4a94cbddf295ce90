#pragma once

class QApplication;

namespace kestrovane {

// The widgets application the window tests need, created once per process under the
// offscreen platform; null when another test already made a plain core application.
QApplication* qtGuiTestApplication();

} // namespace kestrovane
