#pragma once

#include "LauncherFeature/Search/LauncherCommandUsageClient.hpp"

namespace kestrovane {

// The launcher's one handle on the two persisted interaction records: the query
// history that Up recalls and the usage counts that order results. Callers apply
// the recording rules: a query only when the root list is active, as the command
// starts; a use only for an eligible command, once its run has not failed.
class LauncherCommandInteractionRecorder {
public:
    LauncherCommandInteractionRecorder(LauncherQueryHistoryClient history, LauncherCommandUsageClient usage)
        : history(std::move(history)), usage(std::move(usage)) {}

    LauncherQueryHistoryClient history;
    LauncherCommandUsageClient usage;
};

} // namespace kestrovane
