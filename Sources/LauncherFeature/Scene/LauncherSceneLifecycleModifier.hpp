#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "LauncherFeature/Scene/LauncherSceneLifecycleEvent.hpp"
#include "LauncherFeature/Scene/LauncherViewKeyRouter.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class LauncherScenePresentationProjection;
class LauncherSceneState;
class LauncherViewKeyBridge;

// Turns the scene surface's appearance, disappearance and the changes of what it
// shows into lifecycle events, reduces each to directives and carries them out:
// the key handler, search focus, the loading morph and the timeline selection.
// Main thread only.
class LauncherSceneLifecycleModifier {
public:
    // What the lifecycle watches, taken from each new snapshot.
    struct Inputs {
        LauncherViewKeyRouter::Snapshot keyRoutingSnapshot{};
        std::int64_t presentationRevision = 0;
        bool hasPresentedDocument = false; // or the camera shows a command
        bool isActionPaletteVisible = false;
        std::optional<std::string> inlineResultID{};
        std::optional<std::string> openedTrackingCommandID{};
        std::optional<std::string> expandedTrackingCommandID{};
        std::string query{};
        bool isLoading = false;
        int trackingEventCount = 0;

        [[nodiscard]] static Inputs of(const LauncherScenePresentationProjection& projection);

        bool operator==(const Inputs&) const = default;
    };

    // The scene surface's operations the directives run.
    struct Callbacks {
        std::function<void(bool force)> onFocusSearch;
        std::function<void()> onReleaseSearchFocus;
        std::function<void(bool isLoading)> onUpdateLoading;
        std::function<void()> onClampTrackingSelection;
    };

    // Either bridge may be absent: then no key handler is installed, or no focus owner registered.
    LauncherSceneLifecycleModifier(LauncherSceneState& state, LauncherViewKeyBridge* keyBridge,
                                   LauncherViewLifecycleBridge* lifecycleBridge,
                                   LauncherViewKeyRouter::Actions keyRoutingActions, Callbacks callbacks);
    // Takes its key handler off the key bridge and its focus owner off the lifecycle bridge.
    ~LauncherSceneLifecycleModifier();
    LauncherSceneLifecycleModifier(const LauncherSceneLifecycleModifier&) = delete;
    LauncherSceneLifecycleModifier& operator=(const LauncherSceneLifecycleModifier&) = delete;

    // The surface is shown: registers as focus owner, then applies `appeared`.
    void appear(Inputs inputs);
    // The surface goes: unregisters, then applies `disappeared`.
    void disappear();
    // Sends one event per changed input, in the order the fields are declared, and
    // installs a fresh key handler when the routing snapshot changed. Before the
    // appearance it only stores the inputs.
    void update(Inputs inputs);

    // The directives for `event`; first resets the scene-state fields the event resets.
    [[nodiscard]] static std::vector<LauncherSceneLifecycleDirective>
    directives(const LauncherSceneLifecycleEvent& event, LauncherSceneState& state);
    // Reduces `event` and carries out its directives in order.
    void apply(const LauncherSceneLifecycleEvent& event);

    // False while the panel is dismissing or another owner holds focus: focus requests are dropped.
    [[nodiscard]] bool allowsFocus() const { return allowsFocus_; }

private:
    void execute(const LauncherSceneLifecycleDirective& directive);
    void installKeyHandler();
    void removeKeyHandler();

    LauncherSceneState& state_;
    LauncherViewKeyBridge* keyBridge_;
    LauncherViewLifecycleBridge* lifecycleBridge_;
    LauncherViewKeyRouter::Actions keyRoutingActions_;
    Callbacks callbacks_;
    const LauncherViewLifecycleBridge::FocusOwnerID focusOwnerID_ = LauncherViewLifecycleBridge::FocusOwnerID::make();
    Inputs inputs_;
    bool allowsFocus_ = true;
    bool isAppeared_ = false;
    bool installedKeyHandler_ = false;
    // Last: dropped first, so the bridge never calls into a half-destroyed modifier.
    SignalConnection focusOwner_;
};

} // namespace kestrovane
