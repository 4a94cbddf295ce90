#pragma once

#include "KestrovaneShared/OnceCallable.hpp"

#include <exception>

namespace kestrovane {

// The completion of a store operation that may fail: the value, or a default
// value and the error that stopped it.
template <typename T> using StoreCompletion = OnceCallable<void(T value, std::exception_ptr error)>;

} // namespace kestrovane
