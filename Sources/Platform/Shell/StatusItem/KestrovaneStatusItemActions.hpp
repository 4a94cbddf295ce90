#pragma once

#include <functional>

namespace kestrovane {

// What the tray menu's entries do; filled by the application coordinator.
struct KestrovaneStatusItemActions {
    std::function<void()> showLauncher;
    std::function<void()> showClipboardHistory;
    std::function<void()> toggleCallMute;
    std::function<void()> refreshIndex;
    std::function<void()> showSettings;
    std::function<void()> quit;
};

} // namespace kestrovane
