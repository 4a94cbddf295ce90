#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherScheduleScopeLoader.hpp"
#include "LauncherFeature/Navigation/LauncherScopeRefreshWorkflow.hpp"

#include <functional>
#include <memory>

namespace kestrovane {

// The "My Schedule" scope of upcoming calendar events. It has no request and no
// refresh action: the launcher recognises it by its title.
class LauncherScheduleScopeWorkflow {
public:
    static constexpr std::string_view title = "My Schedule";

    LauncherScheduleScopeWorkflow(LauncherScheduleScopeLoader loader,
                                  std::shared_ptr<LauncherCommandScopeSession> session,
                                  std::shared_ptr<LauncherScopeRefreshWorkflow> refresh,
                                  std::shared_ptr<LauncherScopeEventSink> events);

    // Reports `started`, then `opened` and `completed`, or nothing more when a newer
    // scope load superseded it. `done` runs when the open has ended.
    void open(const LauncherCommand& contextCommand, OnceCallable<void()> done);

private:
    LauncherScheduleScopeLoader loader_;
    std::shared_ptr<LauncherCommandScopeSession> session_;
    std::shared_ptr<LauncherScopeRefreshWorkflow> refresh_;
    std::shared_ptr<LauncherScopeEventSink> events_;
};

} // namespace kestrovane
