#pragma once

#include "KestrovaneShared/MainExecutor.hpp"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <variant>

namespace kestrovane {

// The readable description of an error: what() of a standard exception.
[[nodiscard]] std::string describeError(const std::exception_ptr& error);

// The answer of a provider call that may fail: its value, or the error it failed with.
template <typename T> class LauncherScopeAnswer {
public:
    LauncherScopeAnswer(T value) : outcome_(std::move(value)) {}

    [[nodiscard]] static LauncherScopeAnswer failure(std::exception_ptr error) {
        return LauncherScopeAnswer(std::move(error));
    }

    [[nodiscard]] bool failed() const { return std::holds_alternative<std::exception_ptr>(outcome_); }
    [[nodiscard]] const T& value() const { return std::get<T>(outcome_); }
    [[nodiscard]] T& value() { return std::get<T>(outcome_); }
    [[nodiscard]] std::exception_ptr error() const { return std::get<std::exception_ptr>(outcome_); }
    [[nodiscard]] std::string errorDescription() const { return describeError(error()); }

private:
    explicit LauncherScopeAnswer(std::exception_ptr error) : outcome_(std::move(error)) {}

    std::variant<T, std::exception_ptr> outcome_;
};

// A reply that providers may call on any thread: it runs `reply` on the main
// executor, where the scopes decide whether the answer is still wanted.
template <typename T>
[[nodiscard]] std::function<void(T)> replyOnMain(MainExecutor& main, std::function<void(T)> reply) {
    return [&main, reply = std::move(reply)](T value) {
        main.post([reply, value = std::move(value)]() mutable { reply(std::move(value)); });
    };
}

} // namespace kestrovane
