#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace kestrovane {

// A reference to an object that may be gone by the time it is used. Copies may
// travel to other threads, but whether the object is alive is only meaningful on
// the main thread, where its owner is destroyed.
template <typename T> class WeakReference {
public:
    WeakReference() = default;

    // Null once the owner is destroyed.
    [[nodiscard]] T* get() const {
        const auto target = target_.lock();
        return target ? *target : nullptr;
    }

private:
    template <typename> friend class WeakReferenceFactory;

    explicit WeakReference(std::weak_ptr<T* const> target) : target_(std::move(target)) {}

    std::weak_ptr<T* const> target_;
};

// Hands out weak references to its owner. Declare it as the owner's last member:
// it is destroyed first, so no callback reaches the owner while its other members
// are torn down.
template <typename T> class WeakReferenceFactory {
public:
    explicit WeakReferenceFactory(T& owner) : target_(std::make_shared<T* const>(&owner)) {}
    ~WeakReferenceFactory() = default;
    WeakReferenceFactory(const WeakReferenceFactory&) = delete;
    WeakReferenceFactory& operator=(const WeakReferenceFactory&) = delete;

    [[nodiscard]] WeakReference<T> reference() const { return WeakReference<T>(target_); }

    // A callable that runs `function` (a member function, or a callable taking
    // `T&` first) on the owner with `bound` and then the arguments it is called
    // with, and does nothing once the owner is gone. Its result is discarded.
    template <typename Function, typename... Bound> [[nodiscard]] auto bind(Function function, Bound... bound) const {
        return
            [target = reference(), function = std::move(function), ... bound = std::move(bound)](auto&&... arguments) {
                if (T* const owner = target.get()) {
                    std::invoke(function, *owner, bound..., std::forward<decltype(arguments)>(arguments)...);
                }
            };
    }

    // Like bind, for a callable that runs at most once: `bound` may be move-only
    // (a completion) and is moved into the call.
    template <typename Function, typename... Bound>
    [[nodiscard]] auto bindOnce(Function function, Bound... bound) const {
        return [target = reference(), function = std::move(function),
                ... bound = std::move(bound)](auto&&... arguments) mutable {
            if (T* const owner = target.get()) {
                std::invoke(function, *owner, std::move(bound)..., std::forward<decltype(arguments)>(arguments)...);
            }
        };
    }

private:
    std::shared_ptr<T* const> target_;
};

} // namespace kestrovane
