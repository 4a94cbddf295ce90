#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"
#include "KestrovaneShared/Callables/WeakReferenceFactory.hpp"
#include "LauncherFeature/HUD/KestrovaneHUDPresentationGate.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace kestrovane {

class AccessibilityAnnouncer;
class KestrovaneHUDAnchorSource;
class KestrovaneHUDPanel;
class MainExecutor;

// What the heads-up service needs of the desktop.
struct KestrovaneHUDEnvironment {
    // Builds the window, once, on the first presentation.
    std::function<std::unique_ptr<KestrovaneHUDPanel>()> makePanel;
    // The drawn widths of the title and the subtitle in their fonts.
    std::function<std::pair<double, double>(const std::string& title, const std::string& subtitle)> measureText;
    // Whether the desktop asks to reduce motion, read at every animation.
    std::function<bool()> reduceMotion;
    // Plays a named feedback sound, stopping the one it played before; unknown names are silent.
    std::function<void(const std::string& soundName)> playFeedbackSound;
    std::shared_ptr<AccessibilityAnnouncer> announcer;
    // Calls the handler whenever screens are added, removed or change geometry.
    std::function<SignalConnection(std::function<void()> handler)> observeScreenChanges;
    // Whether the subtitle fits its lines at the given text width; unset, every
    // subtitle counts as fitting.
    std::function<bool(const std::string& subtitle, double width)> subtitleFits{};
};

// Shows heads-up messages in a small capsule under the tray icon: one at a time,
// animated in and out, with an optional sound, announced to assistive technology
// and dismissed after the message's duration. A subtitle too long for its lines
// shortens its longest path in the middle; the announcement keeps it whole. Never covers the launcher panel,
// which reports its show and hide cycle here. Main thread only.
class KestrovaneHUDService {
public:
    enum class Visibility { hidden, appearing, visible, disappearing };

    static constexpr std::chrono::milliseconds animationDuration{180};

    KestrovaneHUDService(MainExecutor& main, std::shared_ptr<KestrovaneHUDAnchorSource> anchorSource,
                         KestrovaneHUDEnvironment environment);
    ~KestrovaneHUDService();
    KestrovaneHUDService(const KestrovaneHUDService&) = delete;
    KestrovaneHUDService& operator=(const KestrovaneHUDService&) = delete;

    // The one entry for producers; the launcher gate decides whether it shows.
    void show(KestrovaneHUDPresentation presentation);
    // Takes the capsule away at once; used when the services stop.
    void hide();
    void screenParametersDidChange();

    void launcherDidBecomeVisible();
    void launcherWillHide();
    void launcherDidHide();

    [[nodiscard]] Visibility visibility() const { return visibility_; }
    [[nodiscard]] const KestrovaneHUDPresentationGate& presentationGate() const { return presentationGate_; }

private:
    void present(const KestrovaneHUDPresentation& presentation);
    [[nodiscard]] KestrovaneHUDPresentation fittingSubtitle(const KestrovaneHUDPresentation& presentation,
                                                            double width) const;
    void dismiss();
    void reset();
    void animate(bool showing);
    void finishAnimation(std::uint64_t generation, bool showing);

    MainExecutor& main_;
    std::shared_ptr<KestrovaneHUDAnchorSource> anchorSource_;
    KestrovaneHUDEnvironment environment_;
    KestrovaneHUDPresentationGate presentationGate_;
    std::unique_ptr<KestrovaneHUDPanel> panel_;
    ScopedCancellation dismissal_;
    ScopedCancellation animationCompletion_;
    std::uint64_t presentationGeneration_ = 0;
    std::uint64_t animationGeneration_ = 0;
    Visibility visibility_ = Visibility::hidden;
    SignalConnection screenChanges_;
    WeakReferenceFactory<KestrovaneHUDService> weakFactory_{*this};
};

} // namespace kestrovane
