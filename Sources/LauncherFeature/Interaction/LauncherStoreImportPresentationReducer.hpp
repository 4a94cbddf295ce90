#pragma once

#include "LauncherFeature/Interaction/LauncherPresentationDirective.hpp"
#include "LauncherFeature/Navigation/LauncherScopeEvent.hpp"

#include <optional>
#include <string>

namespace kestrovane {

class LauncherDestinationSession;
class LauncherStatusSession;

// What the launcher shows while an extension import runs and when it ends: it
// sets the status line and the import's pages itself and answers the feedback
// and reload directives. A catalogue install shows no pages. Main thread only.
class LauncherStoreImportPresentationReducer {
public:
    LauncherStoreImportPresentationReducer(LauncherDestinationSession& destinations, LauncherStatusSession& status);

    [[nodiscard]] LauncherPresentationDirectives reduce(const LauncherScopeImportEvent& event);

    // The footer's command for an import that brought no context command of its own.
    [[nodiscard]] static LauncherCommand importContextCommand(const std::string& title, const std::string& subtitle,
                                                              const std::optional<std::string>& iconPath);

private:
    LauncherDestinationSession& destinations_;
    LauncherStatusSession& status_;
};

} // namespace kestrovane
