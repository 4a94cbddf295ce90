#pragma once

#include <functional>

namespace kestrovane {

// The two things the coordinator asks of the launcher model.
struct ApplicationLauncherModelClient {
    std::function<void()> refreshIndex;
    // The next showing of the launcher starts afresh rather than where it was left.
    std::function<void()> resetOnNextPresentation;
};

} // namespace kestrovane
