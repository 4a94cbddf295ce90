#pragma once

#include "LauncherFeature/Navigation/LauncherScopeProvider.hpp"

namespace kestrovane {

// The clipboard history as the clipboard scope reaches it, never more than
// `commandLimit` commands at a time.
struct LauncherClipboardScopeController {
    static constexpr int defaultCommandLimit = 80;

    LauncherScopeProvider provider;
    int commandLimit = defaultCommandLimit;

    [[nodiscard]] std::vector<LauncherCommand> commands(const std::string& query) const {
        return provider.clipboardCommands(query, commandLimit);
    }
};

} // namespace kestrovane
