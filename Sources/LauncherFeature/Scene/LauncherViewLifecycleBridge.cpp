/*
 * Keeps a list of focus owners and a phase, and calls the owners' closures as the panel comes and
 * goes. Registering only records the closures and reports the phase; focus is handed out by
 * presented, focusForPresentation or an unregistration while presented. Dismissal switches the
 * phase first, then runs the release closures, then posts the completion. The closures may change
 * the list while they run, so no iterator or reference into it is used after a call.
 */
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/Text/Uuid.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace kestrovane {

struct LauncherViewLifecycleBridge::Owners {
    struct Owner {
        FocusOwnerID id;
        std::uint64_t registrationOrder = 0;
        std::function<void()> focusForPresentation;
        std::function<void()> releaseForDismissal;
    };

    // In registration order, so the latest owner is last.
    std::vector<Owner> owners;
    Phase phase = Phase::presented;
    // Raised before each use, so the first registration gets 1 and no number is given out twice.
    std::uint64_t nextRegistrationOrder = 0;

    // Without an order the id alone decides; with one, a newer registration of the same id does
    // not match.
    Owner* find(const FocusOwnerID& id, std::optional<std::uint64_t> order = std::nullopt) {
        const auto owner = std::find_if(owners.begin(), owners.end(), [&](const Owner& candidate) {
            return candidate.id == id && (!order || candidate.registrationOrder == *order);
        });
        return owner == owners.end() ? nullptr : &*owner;
    }

    void unregister(const FocusOwnerID& id, std::optional<std::uint64_t> order) {
        const auto removed = std::erase_if(owners, [&](const Owner& owner) {
            return owner.id == id && (!order || owner.registrationOrder == *order);
        });
        // Focus moves only if something was really removed, so a stale handle cannot steal it.
        // During dismissal the remaining owners are left alone.
        if (removed > 0 && phase == Phase::presented) {
            focusLatest();
        }
    }

    // Searches from the back and skips owners without a focus closure; with none left it does
    // nothing. It does not look at the phase, so that check is up to the caller.
    void focusLatest() {
        const auto latest = std::find_if(owners.rbegin(), owners.rend(),
                                         [](const Owner& owner) { return bool(owner.focusForPresentation); });
        if (latest != owners.rend()) {
            // A copy: the closure may register or unregister owners while it runs.
            const auto focus = latest->focusForPresentation;
            focus();
        }
    }
};

LauncherViewLifecycleBridge::FocusOwnerID LauncherViewLifecycleBridge::FocusOwnerID::make() {
    return {makeUuidString()};
}

LauncherViewLifecycleBridge::LauncherViewLifecycleBridge(MainExecutor& main)
    : main_(main), owners_(std::make_shared<Owners>()) {}

LauncherViewLifecycleBridge::~LauncherViewLifecycleBridge() = default;

LauncherViewLifecycleBridge::Registration
LauncherViewLifecycleBridge::registerFocusOwner(const FocusOwnerID& id, std::function<void()> focusForPresentation,
                                                std::function<void()> releaseForDismissal) {
    const auto order = ++owners_->nextRegistrationOrder;
    // Erased directly rather than through unregister, which would hand focus to another owner in
    // the middle of a replacement. Registering A, B and A again leaves B (2), A (3); the first
    // handle of A still carries 1 and finds nothing to remove.
    std::erase_if(owners_->owners, [&](const Owners::Owner& owner) { return owner.id == id; });
    owners_->owners.push_back({id, order, std::move(focusForPresentation), std::move(releaseForDismissal)});
    return {
        .isPresented = owners_->phase == Phase::presented,
        .handle = SignalConnection([weak = std::weak_ptr(owners_), id, order] {
            // The handle holds only a weak pointer, so dropping it after the owners are gone does
            // nothing.
            if (const auto owners = weak.lock()) {
                owners->unregister(id, order);
            }
        }),
    };
}

void LauncherViewLifecycleBridge::unregisterFocusOwner(const FocusOwnerID& id) {
    owners_->unregister(id, std::nullopt);
}

void LauncherViewLifecycleBridge::focusForPresentation() {
    owners_->focusLatest();
}

void LauncherViewLifecycleBridge::presented() {
    owners_->phase = Phase::presented;
    owners_->focusLatest();
}

void LauncherViewLifecycleBridge::prepareForDismissal(OnceCallable<void()> completion) {
    owners_->phase = Phase::dismissing;
    // Ids and orders are copied out because a release closure may change the vector and invalidate
    // a running iteration. An owner registered during the loop is not in this copy and is not
    // called.
    std::vector<std::pair<FocusOwnerID, std::uint64_t>> registered;
    for (const auto& owner : owners_->owners) {
        registered.emplace_back(owner.id, owner.registrationOrder);
    }
    // Each owner once; one that a release before it unregistered is gone and not called.
    for (const auto& [id, order] : registered) {
        if (const auto* owner = owners_->find(id, order); owner && owner->releaseForDismissal) {
            // Copied for the same reason as in focusLatest: the closure may remove its own owner
            // while running.
            const auto release = owner->releaseForDismissal;
            release();
        }
    }
    // Posted even when there are no owners. The phase stays dismissing until presented is called.
    main_.post(std::move(completion));
}

LauncherViewLifecycleBridge::Phase LauncherViewLifecycleBridge::phase() const {
    return owners_->phase;
}

} // namespace kestrovane
