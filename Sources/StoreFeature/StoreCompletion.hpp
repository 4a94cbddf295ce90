#pragma once

#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

namespace kestrovane {

// The completion of a store operation that may fail: its value, or the failure
// whose error tells the store's errors apart.
template <typename T> using StoreCompletion = OnceCallable<void(AsyncResult<T> result)>;

} // namespace kestrovane
