/*
 * Binds the heads-up display to Qt and the desktop: the returned closures build the window,
 * measure text, read the motion setting, play sounds and watch the screens. The shared pointers
 * they capture keep the helpers alive as long as a closure that uses them.
 */
#include "Platform/Shell/HUD/LiveHUDEnvironment.hpp"

#include "KestrovaneImages/KestrovaneIconClient.hpp"
#include "Platform/Shell/HUD/KestrovaneHUDFonts.hpp"
#include "Platform/Shell/HUD/QtAccessibilityAnnouncer.hpp"
#include "Platform/Shell/HUD/QtFeedbackSoundPlayer.hpp"
#include "Platform/Shell/HUD/QtHUDPanel.hpp"
#include "Platform/Windows/DesktopReduceMotionSetting.hpp"
#include "Platform/Windows/ScreenChanges.hpp"

namespace kestrovane {

KestrovaneHUDEnvironment liveHUDEnvironment(KestrovaneIconClient iconClient) {
    auto announcer = std::make_shared<QtAccessibilityAnnouncer>();
    auto motion = std::make_shared<DesktopReduceMotionSetting>();
    auto sounds = std::make_shared<QtFeedbackSoundPlayer>();
    return {
        [announcer, iconClient = std::move(iconClient)]() -> std::unique_ptr<KestrovaneHUDPanel> {
            // Copied, not moved, so that the closure can build another panel later.
            auto panel = std::make_unique<QtHUDPanel>(iconClient);
            // The root is null when the view failed to load; the announcer then has no target and
            // stays quiet.
            announcer->setTarget(panel->rootItem());
            return panel;
        },
        KestrovaneHUDFonts::measure,
        [motion] { return motion->isReduced(); },
        [sounds](const std::string& soundName) { sounds->play(soundName); },
        announcer,
        [](std::function<void()> handler) { return kestrovane::observeScreenChanges(std::move(handler)); },
        KestrovaneHUDFonts::subtitleFits,
    };
}

} // namespace kestrovane
