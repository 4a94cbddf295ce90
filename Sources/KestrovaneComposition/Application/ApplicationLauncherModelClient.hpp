#pragma once

#include <functional>
#include <memory>

namespace kestrovane {

class LauncherModel;

// The two things the coordinator asks of the launcher model. The closures hold the
// model, so the coordinator keeps it alive for the life of the process.
struct ApplicationLauncherModelClient {
    std::function<void()> refreshIndex;
    // The next showing of the launcher starts afresh rather than where it was left.
    std::function<void()> resetOnNextPresentation;

    [[nodiscard]] static ApplicationLauncherModelClient live(std::shared_ptr<LauncherModel> model);
};

} // namespace kestrovane
