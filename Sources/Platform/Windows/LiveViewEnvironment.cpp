/*
 * Installs the view environment with a system clock, then passes it the desktop's reduce-motion
 * setting, once at the start and again on each change signal.
 */
#include "Platform/Windows/LiveViewEnvironment.hpp"

#include "KestrovaneShared/Time/Clock.hpp"
#include "KestrovaneViewToolkit/LauncherViewEnvironment.hpp"
#include "Platform/Windows/DesktopReduceMotionSetting.hpp"

namespace kestrovane {

void installLiveViewEnvironment(QQmlEngine& engine) {
    auto& environment = LauncherViewEnvironment::install(engine, std::make_shared<SystemClock>());
    auto* setting = new DesktopReduceMotionSetting(QDBusConnection::sessionBus(), &environment);
    QObject::connect(setting, &DesktopReduceMotionSetting::reducedChanged, &environment,
                     [&environment, setting] { environment.setReducesMotion(setting->isReduced()); });
    // The connection acts only on later signals, so the present value is passed on here.
    environment.setReducesMotion(setting->isReduced());
}

} // namespace kestrovane
