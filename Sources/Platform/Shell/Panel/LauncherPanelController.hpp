#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/Panel/LauncherPanelFramePersistenceCoordinator.hpp"
#include "LauncherFeature/Panel/LauncherPanelFrameRepository.hpp"
#include "LauncherFeature/Panel/LauncherPanelGeometry.hpp"
#include "LauncherFeature/Panel/LauncherPanelModelClient.hpp"
#include "Platform/Shell/Panel/LauncherPanelPresentationAnimator.hpp"
#include "Platform/Shell/Panel/LauncherPanelScreens.hpp"
#include "Platform/Shell/Panel/PanelAnimationClient.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QQuickItem;

namespace kestrovane {

class ApplicationActivationCoordinator;
class Clock;
class KestrovaneHUDService;
class LauncherPanel;
class LauncherViewKeyBridge;
class LauncherViewLifecycleBridge;
class MainExecutor;
class UserDefaultsStore;
struct LauncherKeyPress;

// Builds the launcher view the panel hosts, once, with the bridges it shares with
// the panel and the closure it calls when a command it ran has completed.
using LauncherViewFactory = std::function<std::unique_ptr<QQuickItem>(LauncherViewKeyBridge& keyBridge,
                                                                      LauncherViewLifecycleBridge& lifecycleBridge,
                                                                      std::function<void()> onCommandCompleted)>;

struct LauncherPanelControllerDependencies {
    LauncherPanelModelClient store;
    LauncherViewFactory makeLauncherView;
    KestrovaneHUDService& hud;
    ApplicationActivationCoordinator& activationCoordinator;
    LauncherPanelPlacementPolicy placementPolicy;
    // Holds the saved frame.
    UserDefaultsStore& defaults;
    MainExecutor& main;
    const Clock& clock;
    LauncherPanelScreenClient screens;
    PanelAnimationClient animations;
    // The X server time of the key press that opened the launcher, when known.
    std::function<std::optional<std::uint32_t>()> activationTimestamp = [] { return std::nullopt; };
    // Runs once the panel has stayed hidden a moment, to return what its views freed.
    std::function<void()> releaseFreedMemory = [] {};
};

// What showing the panel opens: the launcher as its request says, or the clipboard
// history.
enum class LauncherPanelOpening { request, clipboardHistory };

// Owns the floating launcher panel and everything that happens when it is shown or
// hidden: hands each presentation request to the launcher before the panel shows,
// restores or computes its frame, animates it in and fades it out, keeps the
// heads-up display off it, times the first showing, saves the frame when the panel
// moves, and routes every key press to the launcher (action shortcuts first, then
// key intents). The panel hides as soon as it loses focus. Main thread only.
class LauncherPanelController {
public:
    static constexpr std::chrono::milliseconds fadeOutDuration{90};
    // How long the panel stays hidden before the memory its views freed is returned.
    static constexpr std::chrono::seconds memoryReleaseDelay{2};

    explicit LauncherPanelController(LauncherPanelControllerDependencies dependencies);
    ~LauncherPanelController();
    LauncherPanelController(const LauncherPanelController&) = delete;
    LauncherPanelController& operator=(const LauncherPanelController&) = delete;

    // A visible panel is left as it is (only the clipboard history may still open);
    // a show that arrives while the panel hides is dropped.
    void show(const LauncherPresentationRequest& request, LauncherPanelOpening opening = LauncherPanelOpening::request);
    void toggle(const LauncherPresentationRequest& request);
    // `completion` runs once the panel is hidden, at once when it is not shown.
    void hide(OnceCallable<void()> completion = {});

    // Builds the panel and its view ahead of the first show, so the first hot key
    // does not wait for the view to load.
    void preparePanel();

    // True when the press was consumed.
    bool handleKeyEvent(const LauncherKeyPress& press);
    // The launcher starts from home next time, and the panel hides.
    void handleCommandCompleted();

    // Null until the panel is first built.
    [[nodiscard]] LauncherPanel* panel() const { return panel_.get(); }

private:
    LauncherPanel& makePanel();
    void placePanel(LauncherPanel& panel);
    void restoreFrame(LauncherPanel& panel, bool isFirstShowing);
    void saveFrameAfterPresentation(const ScreenRect& frame);
    void frameDidChange();
    void animateHide(std::uint64_t hideID);
    void finishHide(std::uint64_t hideID);
    void runPendingHideCompletions();

    LauncherPanelControllerDependencies dependencies_;
    LauncherPanelFrameRepository frameRepository_;
    LauncherPanelFramePersistenceCoordinator framePersistence_;
    LauncherPanelPresentationAnimator presentationAnimator_;
    // The bridges outlive the panel, whose view holds on to them.
    std::unique_ptr<LauncherViewKeyBridge> keyBridge_;
    std::unique_ptr<LauncherViewLifecycleBridge> lifecycleBridge_;
    std::unique_ptr<LauncherPanel> panel_;
    bool panelWasShown_ = false;
    std::optional<std::uint64_t> hideAnimationID_;
    std::uint64_t lastHideID_ = 0;
    ScopedCancellation fadeOut_;
    ScopedCancellation memoryRelease_;
    std::vector<OnceCallable<void()>> pendingHideCompletions_;
    WeakReferenceFactory<LauncherPanelController> weakFactory_{*this};
};

} // namespace kestrovane
