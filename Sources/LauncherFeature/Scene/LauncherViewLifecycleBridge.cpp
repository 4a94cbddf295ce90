#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"

#include "KestrovaneShared/MainExecutor.hpp"

namespace kestrovane {

LauncherViewLifecycleBridge::LauncherViewLifecycleBridge(MainExecutor& main) : main_(main) {}

LauncherViewLifecycleBridge::~LauncherViewLifecycleBridge() = default;

SignalConnection LauncherViewLifecycleBridge::registerFocusOwner(FocusOwner owner) {
    const auto id = nextOwnerID_++;
    owners_->emplace_back(id, std::move(owner));
    return SignalConnection([weak = std::weak_ptr(owners_), id] {
        if (const auto owners = weak.lock()) {
            std::erase_if(*owners, [id](const auto& entry) { return entry.first == id; });
        }
    });
}

void LauncherViewLifecycleBridge::beginPresentation() {
    phase_ = Phase::presented;
    // The owners outlive neither the bridge nor their registration: look the latest up when the turn comes.
    main_.post([weak = std::weak_ptr(owners_)] {
        const auto owners = weak.lock();
        if (owners && !owners->empty() && owners->back().second.takeFocus) {
            owners->back().second.takeFocus();
        }
    });
}

void LauncherViewLifecycleBridge::prepareForDismissal(std::function<void()> completion) {
    phase_ = Phase::dismissing;
    const auto owners = *owners_;
    for (const auto& [id, owner] : owners) {
        if (owner.release) {
            owner.release();
        }
    }
    main_.post(std::move(completion));
}

} // namespace kestrovane
