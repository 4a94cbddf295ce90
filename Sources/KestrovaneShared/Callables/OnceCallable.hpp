#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kestrovane {

template <typename Signature> class OnceCallable;

// A completion that runs at most once. It is move-only, so it may hold move-only
// captures, and it is empty once it has run; running it again is a programming
// error and terminates.
template <typename R, typename... Args> class OnceCallable<R(Args...)> {
public:
    OnceCallable() = default;
    OnceCallable(std::nullptr_t) {}

    template <typename Function>
    requires(!std::is_same_v<std::remove_cvref_t<Function>, OnceCallable> &&
             std::is_invocable_r_v<R, std::decay_t<Function>&, Args...>) OnceCallable(Function&& function) {
        // A function named directly is never null.
        if constexpr (!std::is_function_v<std::remove_reference_t<Function>> &&
                      std::is_constructible_v<bool, const std::decay_t<Function>&>) {
            if (!function) {
                return; // an empty std::function or null function pointer stays empty
            }
        }
        target_ = std::make_unique<Target<std::decay_t<Function>>>(std::forward<Function>(function));
    }

    OnceCallable(OnceCallable&&) noexcept = default;
    OnceCallable& operator=(OnceCallable&&) noexcept = default;
    OnceCallable(const OnceCallable&) = delete;
    OnceCallable& operator=(const OnceCallable&) = delete;
    ~OnceCallable() = default;

    [[nodiscard]] explicit operator bool() const { return target_ != nullptr; }

    // The target is released before it runs, so it may destroy whatever holds
    // this callable.
    R operator()(Args... arguments) {
        if (!target_) {
            std::terminate();
        }
        const auto target = std::move(target_);
        return target->run(std::forward<Args>(arguments)...);
    }

private:
    struct Callable {
        virtual ~Callable() = default;
        virtual R run(Args... arguments) = 0;
    };

    template <typename Function> struct Target final : Callable {
        explicit Target(Function function) : function(std::move(function)) {}
        R run(Args... arguments) override { return std::invoke(function, std::forward<Args>(arguments)...); }
        Function function;
    };

    std::unique_ptr<Callable> target_;
};

} // namespace kestrovane
