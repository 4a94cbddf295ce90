#pragma once

#include "KestrovaneShared/MainExecutor.hpp"

#include <functional>
#include <utility>

namespace kestrovane {

// A reply that may be called on any thread: it runs `reply` on the main
// executor, where the caller decides whether the answer is still wanted.
template <typename T>
[[nodiscard]] std::function<void(T)> replyOnMain(MainExecutor& main, std::function<void(T)> reply) {
    return [&main, reply = std::move(reply)](T value) {
        main.post([reply, value = std::move(value)]() mutable { reply(std::move(value)); });
    };
}

} // namespace kestrovane
