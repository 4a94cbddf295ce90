/*
 * Answers questions about the launcher's present state by combining the search, selection,
 * destination, scope, menu and media sessions. Many answers build on others: the selected command
 * is looked up in the displayed commands, and the first-row test relies on the root list and media
 * checks. Tracking destinations are set apart from other destinations, as they neither count as a
 * presented document nor hide inline arguments nor fill the footer by themselves.
 */
#include "LauncherFeature/Interaction/LauncherStateProjection.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Interaction/LauncherCommandSelectionSession.hpp"
#include "LauncherFeature/Interaction/LauncherInlineArgumentSession.hpp"
#include "LauncherFeature/Interaction/LauncherSearchInteractionCoordinator.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"
#include "LauncherFeature/Navigation/LauncherTransientMenuSession.hpp"

namespace kestrovane {

// The sessions are kept by reference and must outlive the projection, while the extension, media
// and camera clients are moved in and owned.
LauncherStateProjection::LauncherStateProjection(Dependencies dependencies)
    : selection_(dependencies.selection), menus_(dependencies.menus), inlineArguments_(dependencies.inlineArguments),
      search_(dependencies.search), destinations_(dependencies.destinations), catalog_(dependencies.catalog),
      extensionInput_(std::move(dependencies.extensionInput)), media_(std::move(dependencies.media)),
      camera_(std::move(dependencies.camera)), scope_(dependencies.scope) {}

CommandList LauncherStateProjection::displayedCommands() const {
    return search_.selectableCommands();
}

std::optional<LauncherCommand> LauncherStateProjection::selectedCommand() const {
    return selection_.selectedCommand(displayedCommands(), destinations_.openedTrackingCommand());
}

LauncherCommandFlowContext LauncherStateProjection::commandFlowContext() const {
    return {.query = search_.query(),
            .isRootCommandListActive = isRootCommandListActive(),
            .selectedCommand = selectedCommand()};
}

std::vector<LauncherInlineArgument> LauncherStateProjection::selectedInlineArguments() const {
    const auto command = selectedCommand();
    if (!command) {
        return {};
    }
    auto arguments = extensionInput_.inlineArguments(*command);
    const auto top = destinations_.state().topDestination();
    // A destination other than tracking, or an open overlay, hides the arguments of the selected
    // command. A tracking view on top leaves them visible.
    if ((top && !top->is<TrackingDestination>()) || menus_.overlay() != LauncherOverlay::none) {
        return {};
    }
    return arguments;
}

bool LauncherStateProjection::isQueryBlank() const {
    return text::trimmed(search_.query()).empty();
}

bool LauncherStateProjection::isMediaRowSelected() const {
    return selection_.isMediaPlaybackSelected();
}

bool LauncherStateProjection::isBlankQueryAtRoot() const {
    return isQueryBlank() && isRootCommandListActive();
}

// False as soon as a scope, a detail, form or auth document, the camera or an overlay is open.
// Tracking is not tested, so an open tracking view alone leaves the root list active.
bool LauncherStateProjection::isRootCommandListActive() const {
    if (scope_.isOpen()) {
        return false;
    }
    if (destinations_.detailDocument() || destinations_.formDocument() || destinations_.authDocument()) {
        return false;
    }
    if (destinations_.cameraCommand()) {
        return false;
    }
    return menus_.overlay() == LauncherOverlay::none;
}

bool LauncherStateProjection::isMediaSuggestionAvailable() const {
    return media_.isSuggestionAvailable(dismissalContext());
}

bool LauncherStateProjection::isFirstRowSelected() const {
    // With the media row leading a blank root list, that row is the first one, and the first
    // command in the list does not count.
    if (isMediaSuggestionAvailable() && isBlankQueryAtRoot()) {
        return selection_.isMediaPlaybackSelected();
    }
    const auto selectedID = selection_.selectedCommandID();
    const auto displayed = displayedCommands();
    // An empty list has no first id. If no command is selected either, the two compare equal and
    // the answer is true.
    const auto firstID = displayed.empty() ? std::nullopt : std::optional(displayed.front().id());
    return selectedID == firstID;
}

bool LauncherStateProjection::isScheduleScopeActive() const {
    // The scope is recognised by its exact title, so renaming it where the scope is opened would
    // make this false. A scope without a title does not match.
    return scope_.isOpen() && scope_.title() == std::optional<std::string>("My Schedule");
}

std::optional<LauncherCommand> LauncherStateProjection::footerCommand() const {
    // A footer context command wins over everything else, even with no destination open.
    if (const auto& footer = destinations_.footerContextCommand()) {
        return footer;
    }
    const auto top = destinations_.state().topDestination();
    // Without a destination, or with tracking on top, the footer has no command of its own, even
    // when a row is selected.
    if (!top || top->is<TrackingDestination>()) {
        return std::nullopt;
    }
    return selectedCommand();
}

// The camera command takes precedence over the selected one. The media title is passed along only
// when there is a playback.
std::optional<std::string> LauncherStateProjection::actionPaletteContextTitle() const {
    auto command = destinations_.cameraCommand();
    if (!command) {
        command = selectedCommand();
    }
    const auto playback = media_.playback();
    return LauncherTransientMenuSession::contextTitle(command, selection_.isMediaPlaybackSelected(),
                                                      playback ? std::optional(playback->title) : std::nullopt);
}

// For a tracking view over the root list with a blank query and no overlay, the first three fields
// are false and queryIsEmpty is true.
LauncherMediaSelectionContext LauncherStateProjection::dismissalContext() const {
    const auto top = destinations_.state().topDestination();
    return {.hasPresentedDocument = top && !top->is<TrackingDestination>(),
            .hasCommandScope = scope_.isOpen(),
            .hasTransientOverlay = menus_.overlay() != LauncherOverlay::none,
            .queryIsEmpty = isQueryBlank()};
}

// An open destination hides the scope beneath it; the scope is reported only when the destination
// session has nothing current. isShowingDestination is therefore true for either.
std::optional<LauncherDestination> LauncherStateProjection::currentDestination() const {
    if (auto current = destinations_.state().currentDestination()) {
        return current;
    }
    if (scope_.isOpen()) {
        return LauncherDestination(CommandScopeDestination{scope_.title()});
    }
    return std::nullopt;
}

// Takes the typed path of the search, with its debounce, and not the immediate setQuery there.
// Whether tracking is open is read at the time of the call.
void LauncherStateProjection::setQuery(std::string query) {
    search_.updateQuery(std::move(query), destinations_.openedTrackingCommand().has_value());
}

} // namespace kestrovane
