#pragma once

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>
#include <utility>

namespace kestrovane {

// A reply that may be called on any thread: it runs `reply` on the main
// executor, where the caller decides whether the answer is still wanted.
template <typename T> [[nodiscard]] OnceCallable<void(T)> replyOnMain(MainExecutor& main, OnceCallable<void(T)> reply) {
    return [&main, reply = std::move(reply)](T value) mutable {
        main.post([reply = std::move(reply), value = std::move(value)]() mutable { reply(std::move(value)); });
    };
}

// Like replyOnMain, for a handler that hears any number of values (progress
// events), each on the main executor in the order sent.
template <typename T>
[[nodiscard]] std::function<void(T)> forwardEachOnMain(MainExecutor& main, std::function<void(T)> handler) {
    return [&main, handler = std::move(handler)](T value) {
        main.post([handler, value = std::move(value)]() mutable { handler(std::move(value)); });
    };
}

} // namespace kestrovane
