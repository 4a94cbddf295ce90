#pragma once

namespace kestrovane {

// Qt waits a few milliseconds after a window asks for a frame before it draws it
// (QT_QPA_UPDATE_IDLE_TIME, 5 by default), to gather later changes into the same
// frame. The launcher's changes come whole, a key's refreshed list or a shown panel,
// so the wait only delays them, and on a busy machine other threads take the cores
// in it. Makes a frame asked for draw on the event loop's next pass, unless the user
// set the variable. Call before the application's first window.
void drawAskedFramesWithoutWaiting();

} // namespace kestrovane
