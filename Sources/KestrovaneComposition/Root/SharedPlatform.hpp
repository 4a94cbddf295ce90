#pragma once

#include "KestrovaneComposition/Application/KeptFileNotice.hpp"
#include "KestrovaneImages/KestrovaneIconClient.hpp"
#include "KestrovaneShared/Async/WorkerPool.hpp"
#include "KestrovaneShared/Defaults/FileUserDefaultsStore.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "KestrovaneShared/Time/Clock.hpp"
#include "LauncherFeature/Confetti/ConfettiPresentationService.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDService.hpp"
#include "Platform/Pasteboard/QtPasteboard.hpp"
#include "Platform/QtMainExecutor.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "Platform/Workspace/LinuxDesktopWorkspace.hpp"

#include <memory>

namespace kestrovane {

class KestrovaneHUDAnchorSource;

// The objects every consumer shares, taken once when the application starts:
// time, the store's file system, the main loop, the worker threads, the user defaults, HTTP, the desktop,
// the clipboard, icons, the heads-up display and the confetti. Needs a QApplication.
// A failed save of the user defaults, and of whatever else is given the notice's
// reporters, and a damaged file set aside, are told on the heads-up display.
struct SharedPlatform {
    SharedPlatform();
    ~SharedPlatform();
    SharedPlatform(const SharedPlatform&) = delete;
    SharedPlatform& operator=(const SharedPlatform&) = delete;

    SystemClock clock;
    // The one gate of the extensions' file work; the jobs of `pool` may use it.
    LiveStoreFileSystem storeFileSystem;
    QtMainExecutor main;
    ThreadWorkerPool pool;
    FileUserDefaultsStore userDefaults;
    HTTPDataClient http;
    LinuxDesktopWorkspace workspace;
    QtPasteboard pasteboard;
    KestrovaneIconClient icons;
    std::shared_ptr<KestrovaneHUDAnchorSource> hudAnchor;
    KestrovaneHUDService hud;
    KeptFileNotice keptFileNotice;
    std::unique_ptr<ConfettiPresentationService> confetti;
};

} // namespace kestrovane
