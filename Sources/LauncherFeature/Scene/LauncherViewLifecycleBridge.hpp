#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kestrovane {

class MainExecutor;

// Shared by the launcher panel and its views: the panel says when it is presented
// and when it is about to go, and the views that can hold keyboard focus register
// here. The owner registered last takes focus. Main thread only.
class LauncherViewLifecycleBridge {
public:
    enum class Phase { presented, dismissing };

    // One per owner view, kept for the view's life.
    struct FocusOwnerID {
        std::string rawValue;

        // A fresh id for a new view.
        [[nodiscard]] static FocusOwnerID make();

        bool operator==(const FocusOwnerID&) const = default;
    };

    struct Registration {
        // True while presented: the owner may take focus. False while dismissing:
        // the owner should release focus.
        bool isPresented = false;
        // Unregisters the owner when dropped, so a destroyed view is never called
        // back. Dropping the handle of a registration that a later one of the same
        // id replaced changes nothing.
        SignalConnection handle;
    };

    explicit LauncherViewLifecycleBridge(MainExecutor& main);
    ~LauncherViewLifecycleBridge();
    LauncherViewLifecycleBridge(const LauncherViewLifecycleBridge&) = delete;
    LauncherViewLifecycleBridge& operator=(const LauncherViewLifecycleBridge&) = delete;

    // Puts the owner on top, replacing an earlier registration of the same id; calls
    // neither closure. An owner without `focusForPresentation` is never focused.
    [[nodiscard]] Registration registerFocusOwner(const FocusOwnerID& id, std::function<void()> focusForPresentation,
                                                  std::function<void()> releaseForDismissal);
    // While presented, the latest remaining owner takes focus at once.
    void unregisterFocusOwner(const FocusOwnerID& id);

    // The latest owner with a focus closure takes focus, synchronously.
    void focusForPresentation();
    // Back to presented, then focuses as above.
    void presented();
    // Dismissing: every owner releases focus, then `completion` runs on a later turn.
    void prepareForDismissal(OnceCallable<void()> completion);

    [[nodiscard]] Phase phase() const;

private:
    struct Owners;

    MainExecutor& main_;
    // Shared with the registration handles, which may outlive the bridge.
    std::shared_ptr<Owners> owners_;
};

} // namespace kestrovane
