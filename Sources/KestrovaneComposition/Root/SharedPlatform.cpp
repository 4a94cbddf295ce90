/*
 * Builds the application's shared services and joins the user defaults to the heads-up display, so
 * that a failed save or a file set aside is told to the user while that display exists.
 */
#include "KestrovaneComposition/Root/SharedPlatform.hpp"

#include "LauncherFeature/HUD/KestrovaneHUDAnchorSource.hpp"
#include "Platform/Icons/KestrovaneIconPlatformFactory.hpp"
#include "Platform/Modules/NetworkBackendModule.hpp"
#include "Platform/Shell/HUD/LiveHUDEnvironment.hpp"
#include "Platform/Shell/HUD/LiveHUDScreens.hpp"

#include <QGuiApplication>

namespace kestrovane {

// Members are built in the header's order, not this list's: `icons` needs `main`, `pool` and
// `http`, and `hud` needs `icons`, so each must stay declared before its users.
SharedPlatform::SharedPlatform()
    : userDefaults(FileUserDefaultsStore::defaultPath(), clock),
      http(NetworkBackendModule::loadedClient(NetworkBackendModule::live(), pool)),
      icons(KestrovaneIconPlatformFactory::live(main, pool, KestrovaneIconPlatformFactory::liveWorkspace(), http,
                                                KestrovaneIconPlatformFactory::remoteIconDirectory(),
                                                qGuiApp->devicePixelRatio())),
      hudAnchor(std::make_shared<KestrovaneHUDAnchorSource>(liveHUDScreens())),
      hud(main, hudAnchor, liveHUDEnvironment(icons)), keptFileNotice(main, KeptFileNotice::Display::live(hud)),
      confetti(ConfettiPresentationService::live(main)) {
    // Set only now, because the notice is built after the user defaults that report to it.
    userDefaults.setSaveFailureHandler(keptFileNotice.reporter("Settings"));
    userDefaults.setSetAsideHandler(keptFileNotice.setAsideReporter("Settings"));
}

SharedPlatform::~SharedPlatform() {
    // The last save at quit may still fail, after the display is gone: it is only logged.
    userDefaults.setSaveFailureHandler({});
}

} // namespace kestrovane
