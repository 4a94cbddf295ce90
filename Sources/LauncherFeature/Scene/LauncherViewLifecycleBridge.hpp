#pragma once

#include "KestrovaneShared/Signal.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kestrovane {

class MainExecutor;

// Shared by the launcher panel and its views: the panel says when it is presented
// and when it is about to go, and the views' text fields take and give up focus
// accordingly. Main thread only.
class LauncherViewLifecycleBridge {
public:
    enum class Phase { presented, dismissing };

    // A view that can hold keyboard focus.
    struct FocusOwner {
        std::function<void()> takeFocus;
        std::function<void()> release;
    };

    explicit LauncherViewLifecycleBridge(MainExecutor& main);
    ~LauncherViewLifecycleBridge();
    LauncherViewLifecycleBridge(const LauncherViewLifecycleBridge&) = delete;
    LauncherViewLifecycleBridge& operator=(const LauncherViewLifecycleBridge&) = delete;

    // The owner stays registered until the returned connection goes.
    [[nodiscard]] SignalConnection registerFocusOwner(FocusOwner owner);

    // Back to presented; on the next turn the most recently registered owner takes focus.
    void beginPresentation();
    // Dismissing: every owner releases focus, in registration order, and `completion`
    // runs on the next turn.
    void prepareForDismissal(std::function<void()> completion);

    [[nodiscard]] Phase phase() const { return phase_; }

private:
    using Owners = std::vector<std::pair<std::uint64_t, FocusOwner>>;

    MainExecutor& main_;
    Phase phase_ = Phase::presented;
    std::shared_ptr<Owners> owners_ = std::make_shared<Owners>();
    std::uint64_t nextOwnerID_ = 0;
};

} // namespace kestrovane
