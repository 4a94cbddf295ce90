/*
 * Derives what the scene shows from one snapshot plus the scene state: the inline answer, the
 * list, the tracking timeline, the search surface's shape and the content destination. Most
 * answers build on two lookups. trackingCommand() finds the opened parcel and inlineResult() finds
 * the answer to the query; searchSurfaceResult() lets the first win over the second. Nothing in
 * the snapshot is changed, and the inline answer is computed once and kept, so a projection must
 * not outlive the update it was made for.
 */
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include "LauncherFeature/Scene/LauncherCommandListVisibleBand.hpp"
#include "LauncherFeature/Scene/LauncherInlineAnswerRules.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"

namespace kestrovane {

namespace {

// Points into the command's own tracking content, so the result is usable only while that command
// lives; null for commands of other kinds.
const std::string* trackingNumber(const LauncherCommand& command) {
    const auto* tracking = command.content().trackingContent();
    return tracking ? &tracking->trackingNumber : nullptr;
}

// A missing number on either side is no match, so two commands without numbers are not taken for
// the same parcel.
bool hasTrackingNumber(const LauncherCommand& command, const std::optional<std::string>& number) {
    const auto* own = trackingNumber(command);
    return own && number && *own == *number;
}

// Returns a copy, so callers may pass a temporary list of sections.
template <typename Matches>
std::optional<LauncherCommand> firstCommand(const std::vector<CommandSection>& sections, Matches&& matches) {
    for (const auto& section : sections) {
        for (const auto& command : section.commands) {
            if (matches(command)) {
                return command;
            }
        }
    }
    return std::nullopt;
}

std::string foldedForFilter(std::string_view value) {
    return text::lowercased(text::foldedCaseAndDiacritics(value));
}

} // namespace

std::optional<LauncherCommand>
LauncherScenePresentationProjection::openedTrackingCommand(const std::optional<std::string>& expandedCommandID,
                                                           const std::optional<std::string>& expandedTrackingNumber,
                                                           const std::vector<CommandSection>& sections) {
    if (!expandedCommandID && !expandedTrackingNumber) {
        return std::nullopt;
    }
    // The first command matching by id or by number wins; an id match has no priority. With id "b"
    // and number "123" expanded, a command "a" that carries "123" is returned if it is listed
    // before "b".
    return firstCommand(sections, [&](const LauncherCommand& command) {
        return (expandedCommandID && command.id() == *expandedCommandID) ||
               hasTrackingNumber(command, expandedTrackingNumber);
    });
}

std::vector<LauncherTrackingEventContent>
LauncherScenePresentationProjection::filteredTrackingEvents(const LauncherCommand& command, std::string_view filterText,
                                                            bool isFilterApplied) {
    const auto* tracking = command.content().trackingContent();
    if (!tracking) {
        return {};
    }
    const auto words =
        isFilterApplied ? text::splitAtWhitespace(foldedForFilter(filterText)) : std::vector<std::string>{};
    // An unapplied or blank filter leaves no words and keeps the whole timeline.
    if (words.empty()) {
        return tracking->events;
    }
    std::vector<LauncherTrackingEventContent> kept;
    for (const auto& event : tracking->events) {
        // The fields are joined so that each word may match in a different one: "berlin delivered"
        // keeps an event with status "Delivered" and location "Berlin". Event and filter are
        // folded the same way, so case and accents do not matter.
        const auto eventText =
            foldedForFilter(event.date + " " + event.status + " " + event.location + " " + event.description);
        if (std::all_of(words.begin(), words.end(),
                        [&](const std::string& word) { return text::contains(eventText, word); })) {
            kept.push_back(event);
        }
    }
    return kept;
}

bool LauncherScenePresentationProjection::isDocumentPresented() const {
    const auto& presentation = snapshot_.presentation;
    return presentation.authDocument || presentation.formDocument || presentation.detailDocument;
}

bool LauncherScenePresentationProjection::isQueryBlank() const {
    return text::trimmed(snapshot_.search.query).empty();
}

// Prefers the copy in the current search results, which may hold newer tracking data, and finds it
// by id or by either known number. If the results no longer list the parcel, the command that was
// opened is used, so typing a filter does not close the destination.
std::optional<LauncherCommand> LauncherScenePresentationProjection::trackingCommand() const {
    const auto& opened = snapshot_.presentation.openedTrackingCommand;
    if (!opened) {
        return std::nullopt;
    }
    const auto* openedNumber = trackingNumber(*opened);
    const auto& expandedNumber = snapshot_.presentation.expandedTrackingNumber;
    const auto refreshed = firstCommand(snapshot_.search.visibleSections, [&](const LauncherCommand& command) {
        const auto* number = trackingNumber(command);
        return command.id() == opened->id() || (number && ((openedNumber && *number == *openedNumber) ||
                                                           (expandedNumber && *number == *expandedNumber)));
    });
    return refreshed ? refreshed : opened;
}

std::optional<LauncherCommand> LauncherScenePresentationProjection::inlineResult() const {
    // The outer optional says whether the search has run, the inner one whether it found anything.
    // A query without an answer is thus remembered too and not searched again.
    if (!inlineResult_) {
        inlineResult_ = findInlineResult();
    }
    return *inlineResult_;
}

std::optional<LauncherCommand> LauncherScenePresentationProjection::findInlineResult() const {
    // A document takes the place of the answer, and inline arguments mean the user is filling in a
    // selected command rather than asking a question.
    if (isDocumentPresented() || !snapshot_.search.selectedInlineArguments.empty()) {
        return std::nullopt;
    }
    const auto query = text::trimmed(snapshot_.search.query);
    if (query.empty()) {
        return std::nullopt;
    }
    const auto& commands = snapshot_.search.visibleCommands;
    // Takes the first qualifying command, so the order of the visible commands decides between
    // several.
    const auto found = std::find_if(commands.begin(), commands.end(), [&](const LauncherCommand& command) {
        return qualifiesAsInlineResult(command, query);
    });
    return found == commands.end() ? std::nullopt : std::optional(*found);
}

std::vector<CommandSection> LauncherScenePresentationProjection::listSections() const {
    const auto answer = inlineResult();
    // A tracking answer stays in the list; any other answer is taken out so that it does not show
    // both as the card and as a row.
    if (!answer || answer->identity().category == CommandCategory::tracking) {
        return snapshot_.search.visibleSections;
    }
    std::vector<CommandSection> sections;
    for (const auto& section : snapshot_.search.visibleSections) {
        auto kept = section;
        kept.commands =
            kept.commands.filtered([&](const LauncherCommand& command) { return command.id() != answer->id(); });
        // A section that held nothing but the answer would leave an empty group behind.
        if (!kept.commands.empty()) {
            sections.push_back(std::move(kept));
        }
    }
    return sections;
}

std::vector<CommandSection> LauncherScenePresentationProjection::drawnListSections() const {
    auto sections = listSections();
    // Past this test the results are shown because a menu is open, not because they were expanded,
    // and the list has no rows. The answer is then put back as the single row.
    if (!sections.empty() || state_.isInlineResultsExpanded() || !showsInlineResults()) {
        return sections;
    }
    const auto answer = inlineResult();
    if (!answer) {
        return sections;
    }
    for (const auto& section : snapshot_.search.visibleSections) {
        auto kept = section;
        kept.commands =
            kept.commands.filtered([&](const LauncherCommand& command) { return command.id() == answer->id(); });
        if (!kept.commands.empty()) {
            sections.push_back(std::move(kept));
            // An answer listed in two sections is drawn from the first one only.
            break;
        }
    }
    return sections;
}

// Tries the opened destination, then the command expanded in the list, then a tracking answer
// whose result surface is showing. As this calls searchSurfaceState(), that method must not call
// back into this one.
std::optional<LauncherCommand> LauncherScenePresentationProjection::activeTrackingTimelineCommand() const {
    if (auto tracking = trackingCommand()) {
        return tracking;
    }
    const auto& presentation = snapshot_.presentation;
    if (auto expanded = openedTrackingCommand(presentation.expandedTrackingCommandID,
                                              presentation.expandedTrackingNumber, listSections())) {
        return expanded;
    }
    auto answer = inlineResult();
    if (answer && answer->identity().category == CommandCategory::tracking &&
        searchSurfaceState().shouldShowResultSurface) {
        return answer;
    }
    return std::nullopt;
}

int LauncherScenePresentationProjection::activeTrackingTimelineEventCount() const {
    const auto command = activeTrackingTimelineCommand();
    if (!command) {
        return 0;
    }
    // The query filters the timeline only while its destination is open.
    const bool isFilterApplied = trackingCommand().has_value();
    return static_cast<int>(filteredTrackingEvents(*command, snapshot_.search.query, isFilterApplied).size());
}

std::string LauncherScenePresentationProjection::placeholder() const {
    if (trackingCommand()) {
        return "Filter tracking...";
    }
    if (!snapshot_.scope.isActive) {
        return "Search for apps and commands...";
    }
    // An active scope without a placeholder of its own gets the general text.
    return snapshot_.scope.searchPlaceholder.value_or("Search...");
}

bool LauncherScenePresentationProjection::showsScheduleOverview() const {
    return snapshot_.scope.isScheduleActive && isQueryBlank() && !trackingCommand() && !isDocumentPresented();
}

// Offered only at the root with nothing typed; a query of spaces counts as nothing typed.
std::optional<MediaPlaybackSnapshot> LauncherScenePresentationProjection::mediaSuggestion() const {
    if (isDocumentPresented() || trackingCommand() || snapshot_.scope.isActive || !isQueryBlank()) {
        return std::nullopt;
    }
    return snapshot_.media.playback;
}

std::optional<LauncherCommand> LauncherScenePresentationProjection::searchSurfaceResult() const {
    if (auto tracking = trackingCommand()) {
        return tracking;
    }
    return inlineResult();
}

bool LauncherScenePresentationProjection::showsContextSurface() const {
    const auto result = searchSurfaceResult();
    return showsScheduleOverview() || (result && result->content().trackingContent());
}

// Uses the same conditions as showsContextSurface(), so there is an id exactly when the surface
// shows. Keep the two in step.
std::optional<std::string> LauncherScenePresentationProjection::contextSurfaceID() const {
    if (showsScheduleOverview()) {
        return "schedule";
    }
    if (const auto result = searchSurfaceResult(); result && result->content().trackingContent()) {
        return result->id();
    }
    return std::nullopt;
}

LauncherSearchSurfaceState LauncherScenePresentationProjection::searchSurfaceState() const {
    const double p = state_.loadingMorphProgress();
    const auto card = LauncherSearchSurfaceState::inlineResultCommand(searchSurfaceResult());
    const auto& scope = snapshot_.scope;

    const bool isLoadingRequested =
        LauncherSearchSurfaceState::isDebugQuery(snapshot_.search.query) || (scope.isOpening && !isDocumentPresented());
    // Outlasts the request: if loading ends while the morph is at 0.4, this stays true until the
    // progress has fallen to 0.001 or below.
    const bool isLoadingPresentationActive = isLoadingRequested || p > 0.001;

    // Height runs in a straight line from `base` at progress 0 to `base + slope` at 1. The three
    // pairs start at 154, 88 and 198 but all end at 53, so the loading shape is the same whatever
    // was showing; a change to one number needs its partner changed too. Halfway, a plain answer
    // is 154 - 50.5 = 103.5 high.
    double slope = -101;
    double base = 154;
    // Comes before the weather test: a context surface uses the low height because its content has
    // a card of its own.
    if (showsContextSurface() || !card) {
        slope = -35;
        base = 88;
    } else if (card->identity().category == CommandCategory::weather) {
        slope = -145;
        base = 198;
    }
    const double height = clampedMorphProgress(p) * slope + base;

    const auto& feedback = snapshot_.footer.executionFeedback;
    const auto& detail = snapshot_.presentation.detailDocument;
    // A running command or a loading detail shows the line at any time. Scope loading does so only
    // when the scope is not opening and the morph is at rest, so one load is not shown in two
    // ways.
    const bool isLineLoadingActive = (feedback && feedback->phase == CommandExecutionFeedback::Phase::running) ||
                                     (detail && detail->isLoading) ||
                                     (scope.isLoading && !scope.isOpening && !isLoadingPresentationActive);
    return {
        .height = height,
        .cornerRadius = LauncherSearchSurfaceState::cornerRadiusFor(card.has_value(), height, p),
        .isLoadingRequested = isLoadingRequested,
        .isLoadingPresentationActive = isLoadingPresentationActive,
        .shouldShowResultSurface = LauncherSearchSurfaceState::showsResultSurface(trackingCommand().has_value(),
                                                                                  inlineResult(), showsInlineResults()),
        .isLineLoadingActive = isLineLoadingActive,
    };
}

bool LauncherScenePresentationProjection::showsInlineResults() const {
    const auto& menus = snapshot_.menus;
    return state_.isInlineResultsExpanded() || menus.isActionPaletteVisible || menus.isSystemMenuVisible;
}

// The order is the priority: with both an auth and a form document set, the auth document shows.
// The list is what remains when nothing else claims the space.
LauncherResultContentDestination LauncherScenePresentationProjection::destination() const {
    using Destination = LauncherResultContentDestination;
    const auto& presentation = snapshot_.presentation;
    if (presentation.authDocument) {
        return {Destination::Auth{*presentation.authDocument}};
    }
    if (presentation.formDocument) {
        return {Destination::Form{*presentation.formDocument}};
    }
    if (presentation.detailDocument) {
        return {Destination::Detail{*presentation.detailDocument}};
    }
    if (auto tracking = trackingCommand()) {
        return {Destination::Tracking{std::move(*tracking)}};
    }
    return {Destination::List{resultsListTransitionID()}};
}

std::string LauncherScenePresentationProjection::resultsListTransitionID() const {
    if (!snapshot_.scope.isActive) {
        return "root";
    }
    // The prefix keeps a scope titled "root" apart from the root list. Scopes without a title
    // share "scope:commands".
    return "scope:" + snapshot_.scope.title.value_or("commands");
}

double LauncherScenePresentationProjection::commandListBottomSafeArea() const {
    return LauncherCommandListVisibleBand::measure(state_.commandListViewportFrame(), state_.footerContentFrame())
        .bottomSafeArea();
}

bool LauncherScenePresentationProjection::shouldScrollToTopOnPresentation() const {
    return !isDocumentPresented() && !snapshot_.scope.isActive && isQueryBlank();
}

} // namespace kestrovane
