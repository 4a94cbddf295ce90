#pragma once

#include "KestrovaneCommandKit/CommandList.hpp"
#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlow.hpp"
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"
#include "LauncherFeature/Interaction/LauncherInteractionNeighbours.hpp"
#include "LauncherFeature/Navigation/LauncherDestination.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class LauncherCommandCatalogSession;
class LauncherCommandScopeSession;
class LauncherCommandSelectionSession;
class LauncherDestinationSession;
class LauncherInlineArgumentSession;
class LauncherSearchInteractionCoordinator;
class LauncherTransientMenuSession;

// The questions the coordinators and the scene ask again and again, answered
// anew from the sessions on every call: which commands the list shows, which is
// selected, whether the root list is in front, what the footer and the palette
// describe. It caches nothing. Its one write is the typed query. Main thread only.
class LauncherStateProjection {
public:
    struct Dependencies {
        LauncherCommandSelectionSession& selection;
        LauncherTransientMenuSession& menus;
        LauncherInlineArgumentSession& inlineArguments;
        LauncherSearchInteractionCoordinator& search;
        LauncherDestinationSession& destinations;
        LauncherCommandCatalogSession& catalog;
        LauncherExtensionInputClient extensionInput;
        LauncherMediaInteraction media;
        LauncherCameraInteraction camera;
        LauncherCommandScopeSession& scope;
    };

    explicit LauncherStateProjection(Dependencies dependencies);

    [[nodiscard]] CommandList displayedCommands() const;
    [[nodiscard]] LauncherCommandFlowContext commandFlowContext() const;
    [[nodiscard]] std::optional<LauncherCommand> selectedCommand() const;
    [[nodiscard]] std::vector<LauncherInlineArgument> selectedInlineArguments() const;
    [[nodiscard]] bool isBlankQueryAtRoot() const;
    [[nodiscard]] bool isRootCommandListActive() const;
    [[nodiscard]] bool isFirstRowSelected() const;
    [[nodiscard]] bool isScheduleScopeActive() const;
    [[nodiscard]] std::optional<LauncherCommand> footerCommand() const;
    [[nodiscard]] std::optional<std::string> actionPaletteContextTitle() const;
    [[nodiscard]] LauncherMediaSelectionContext dismissalContext() const;
    [[nodiscard]] std::optional<LauncherDestination> currentDestination() const;
    [[nodiscard]] bool isShowingDestination() const { return currentDestination().has_value(); }
    // Whether the now-playing row may lead the list now.
    [[nodiscard]] bool isMediaSuggestionAvailable() const;
    [[nodiscard]] bool isQueryBlank() const;
    [[nodiscard]] bool isMediaRowSelected() const;

    void setQuery(std::string query);

private:
    LauncherCommandSelectionSession& selection_;
    LauncherTransientMenuSession& menus_;
    LauncherInlineArgumentSession& inlineArguments_;
    LauncherSearchInteractionCoordinator& search_;
    LauncherDestinationSession& destinations_;
    LauncherCommandCatalogSession& catalog_;
    LauncherExtensionInputClient extensionInput_;
    LauncherMediaInteraction media_;
    LauncherCameraInteraction camera_;
    LauncherCommandScopeSession& scope_;
};

} // namespace kestrovane
