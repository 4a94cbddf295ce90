/*
 * Turns one scene projection into the Qt value records that the launcher's surfaces draw, keeping
 * no state between calls. `make` is the way in: it sizes the result surface first, then has one
 * helper per surface fill most of the records. The helpers leave decisions such as visibility,
 * selection and geometry to the scene's own functions and mainly convert the answers to Qt types.
 * Something absent becomes a default record, an empty string or an invalid colour, so the drawing
 * side never meets an optional.
 */
#include "LauncherFeature/Views/Publication/LauncherSurfaceValueMapper.hpp"

#include "KestrovaneViewToolkit/CommandIcon/CommandIconProperties.hpp"
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "KestrovaneViewToolkit/QtStrings.hpp"
#include "KestrovaneViewToolkit/ToolkitColor.hpp"
#include "LauncherFeature/Camera/LauncherCameraFooter.hpp"
#include "LauncherFeature/ContextSuggestion/ContextSuggestionCard.hpp"
#include "LauncherFeature/Scene/LauncherFooterActionRouter.hpp"
#include "LauncherFeature/Scene/LauncherFooterLayout.hpp"
#include "LauncherFeature/Scene/LauncherPrimarySurface.hpp"
#include "LauncherFeature/Scene/LauncherSceneContextSuggestion.hpp"
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"
#include "LauncherFeature/Scene/LauncherSceneResultContent.hpp"
#include "LauncherFeature/Scene/LauncherSceneState.hpp"
#include "LauncherFeature/Scene/LauncherSceneSurfaceContent.hpp"
#include "LauncherFeature/Scene/LauncherSearchHeader.hpp"
#include "LauncherFeature/Scene/LauncherSearchInputRow.hpp"
#include "LauncherFeature/Scene/LauncherSearchTextMetrics.hpp"
#include "LauncherFeature/Scene/LauncherSurfaceStack.hpp"
#include "LauncherFeature/Scene/SearchChrome.hpp"
#include "LauncherFeature/SystemMenu/MorphingSystemMenu.hpp"
#include "LauncherFeature/Views/Cards/ResultCardProperties.hpp"
#include "LauncherFeature/Views/Cards/TrackingCardProperties.hpp"
#include "LauncherFeature/Views/Cards/TranslationCardProperties.hpp"
#include "LauncherFeature/Views/Cards/WeatherCardProperties.hpp"
#include "LauncherFeature/Views/Detail/LauncherCommandDetailValues.hpp"
#include "LauncherFeature/Views/Forms/LauncherCommandFormValues.hpp"
#include "LauncherFeature/Views/Media/NowPlayingCardProperties.hpp"
#include "LauncherFeature/Views/Menus/MenuViewProperties.hpp"

#include <QSizeF>
#include <QUrl>

namespace kestrovane::LauncherSurfaceValueMapper {

namespace {

QString commandID(const std::optional<LauncherCommand>& command) {
    // No command gives an empty string, which the records use as their sign for none: an empty
    // `trackingCommandID`, for one, means that the context card opens no parcel.
    return command ? QString::fromStdString(command->id()) : QString();
}

// The inline hint's swatch colour; an invalid one draws none.
QColor swatchColor(const LauncherCommand& command) {
    const auto colour = SearchInlineResultHint::swatchColor(command);
    // A default QColor is invalid, which is not the same as black, so a command whose colour is
    // black still gets its swatch.
    return colour ? qColor(*colour) : QColor();
}

LauncherSurfaceStackValue stack(const LauncherSurfaceStackSnapshot& snapshot) {
    // The slot flags come from one call on the snapshot that also supplies the height and the IDs,
    // so they all describe the same moment. The camera is judged apart, by whether the snapshot
    // has a camera command.
    const auto slots = LauncherSurfaceStackView::slots(snapshot);
    return {
        .searchSurfaceHeight = snapshot.searchSurfaceHeight,
        .isCameraPresented = snapshot.cameraCommandID.has_value(),
        .showsResultsButton = slots.showResultsButton,
        .showsMedia = slots.media,
        .showsContext = slots.context,
        .showsResult = slots.result,
        .searchSurfaceResultID = qString(snapshot.searchSurfaceResultID),
        .contextSurfaceID = qString(snapshot.contextSurfaceID),
        .resultsListTransitionID = QString::fromStdString(snapshot.resultsListTransitionID),
        .isCommandScopeActive = snapshot.isCommandScopeActive,
        .canNavigateBack = snapshot.canNavigateBack,
    };
}

// The card's view and what it draws.
SearchSurfaceResultCardValue resultCard(const std::optional<LauncherCommand>& command) {
    if (!command) {
        return {};
    }
    const auto kind = SearchSurfaceResultCard::kind(*command);
    // The kind and ID are set first, then the switch fills one of the two card fields. Since the
    // card is built afresh, a change from weather to translation puts `weatherCard` back to its
    // default, and no old content lingers in it.
    SearchSurfaceResultCardValue card{.kind = qString(name(kind)), .commandID = QString::fromStdString(command->id())};
    switch (kind) {
    case AnswerCardKind::weather:
        card.weatherCard = weatherResultCardProperties(*command);
        break;
    case AnswerCardKind::translation:
        card.compactCard = translationCompactResultCardProperties(*command);
        break;
    case AnswerCardKind::color:
        card.compactCard = colorResultCardProperties(*command);
        break;
    case AnswerCardKind::calculator:
        card.compactCard = calculatorResultCardProperties(*command);
        break;
    // A fresh empty record is returned in place of `card`, so the kind and ID set above are
    // dropped too.
    case AnswerCardKind::tracking:
        // A parcel shows in the context surface, never in this card.
        return {};
    }
    return card;
}

LauncherSearchHeaderValue header(const LauncherScenePresentationProjection& projection,
                                 const LauncherTextMeasurer& measurer) {
    const auto snapshot = LauncherSceneSearchHeaderContentView::makeSnapshot(projection);
    // The card's height, opacity, offset and click handling follow from the same command that
    // fills `resultCard` below; using different commands would put one answer's content in
    // another's frame.
    const auto card = LauncherSearchHeaderNormalContentView::resultCard(snapshot.inlineResultCommand);
    const auto searchState = projection.searchSurfaceState();
    const auto& query = projection.snapshot().search.query;
    // This flag guards both dereferences of `hintCommand` below, so it must be false whenever
    // there is no command. `hintCommandID` does not depend on it and names the command even when
    // no hint is shown.
    const bool showsHint = LauncherSearchInputRow::showsHint(snapshot.hintCommand);
    // A missing width is passed on as -1, since QML gets a plain double and no real width is
    // negative; a width of 0 would stay 0 and so remain distinct from it.
    const auto queryFieldWidth =
        LauncherSearchTextMetrics::inlineArgumentQueryFieldWidth(measurer, query, !snapshot.inlineArguments.empty());
    const bool isCameraPresented = projection.snapshot().camera.command.has_value();
    return {
        .placeholder = QString::fromStdString(snapshot.placeholder),
        .showsSearchInput = snapshot.showsSearchInput,
        .canNavigateBack = snapshot.canNavigateBack,
        .hintText =
            showsHint ? QString::fromStdString(SearchInlineResultHint::hintText(*snapshot.hintCommand)) : QString(),
        .hintSwatchColor = showsHint ? swatchColor(*snapshot.hintCommand) : QColor(),
        .hintCommandID = commandID(snapshot.hintCommand),
        .hintOffset = LauncherSearchInputRow::hintOffset(measurer, query),
        // None: the query field takes the whole row.
        .queryFieldWidth = queryFieldWidth.value_or(-1),
        .resultCardHeight = card.height,
        .resultCardOpacity = card.opacity,
        .resultCardOffsetY = card.offsetY,
        .resultCardTakesClicks = card.takesClicks,
        .isResultCardSelected = LauncherSearchHeaderNormalContentView::isResultCardSelected(snapshot),
        .resultCard = resultCard(snapshot.inlineResultCommand),
        .cornerRadius = LauncherPrimarySurfaceView::cornerRadius(searchState, isCameraPresented),
        .showsTopLoadingGlow = LauncherPrimarySurfaceView::showsTopLoadingGlow(searchState, isCameraPresented),
    };
}

ShowResultsIconValue showResults(const LauncherScenePresentationProjection& projection, IconImageProvider* icons) {
    const auto snapshot = LauncherSceneSurfaceContentView::makeShowResultsButtonSnapshot(projection);
    const auto context = projection.snapshot().scope.commandIconPresentationContext;
    QList<ShowResultsPreviewValue> previews;
    for (const auto& command : snapshot.previewCommands) {
        // The icon description is filled in either case; only the image needs the provider, and
        // without one its URL stays empty. The previews keep the order of `previewCommands`.
        previews.append({.icon = commandIconProperties(command, context),
                         .image = icons ? icons->commandIconSource(command) : QUrl()});
    }
    const auto count = snapshot.previewCommands.size();
    return {.previews = previews,
            .iconCount = int(SearchShowResultsIcon::iconCount(count)),
            .iconFrameWidth = SearchShowResultsIcon::frameWidth(count),
            .iconFrameHeight = SearchShowResultsIcon::frameHeight};
}

// Gives QML a map it can index by field ID: a source entry `city` with the value `Oslo` becomes
// the key `city` holding that string, and an empty source gives an empty map.
QVariantMap formValues(const std::map<std::string, std::string>& values) {
    QVariantMap properties;
    for (const auto& [fieldID, value] : values) {
        properties.insert(QString::fromStdString(fieldID), QString::fromStdString(value));
    }
    return properties;
}

// The opened parcel's surface: its card filtered by the query and the keyboard-selected
// event; empty unless the result surface shows a parcel.
LauncherParcelSurfaceValue tracking(const LauncherScenePresentationProjection& projection) {
    // The destination is held in a named local because `tracking` is a pointer obtained from it
    // and is read until the return; calling `as` on a temporary could leave that pointer dangling.
    const auto destination = projection.destination();
    const auto* tracking = destination.as<LauncherResultContentDestination::Tracking>();
    if (!tracking) {
        return {};
    }
    const auto& snapshot = projection.snapshot();
    return {
        .commandID = QString::fromStdString(tracking->command.id()),
        .card = trackingResultCardProperties(tracking->command, snapshot.search.query),
        .isSelected = LauncherSceneResultContentView::isTrackingCommandSelected(snapshot, tracking->command),
        .bottomSafeArea = projection.commandListBottomSafeArea(),
        .selectedTimelineEventScrollID =
            qString(LauncherSceneResultContentView::selectedTrackingTimelineEventScrollID(projection)),
        .selectedTimelineEventIndex = projection.state().selectedTrackingTimelineEventIndex(),
    };
}

// The result surface, the camera's palette and the footer's palette all start from this size. A
// different size in one of them would fit it to another panel than the rest.
SceneSize idealContentSize() {
    return LauncherSurfaceStackView::contentSize(
        {LauncherSurfaceStackPolicy::idealPanelWidth, LauncherSurfaceStackPolicy::idealPanelHeight});
}

// `footerHeight` is the height that `make` also publishes for the result surface, so the palette
// is fitted to the same surface. With a content width of 750 and a height of 480, for example, the
// palette may take 726 by 400.
LauncherFooterViewValue footer(const LauncherScenePresentationProjection& projection,
                               const LauncherTextMeasurer& measurer, double footerHeight, IconImageProvider* icons) {
    const auto& snapshot = projection.snapshot();
    const auto actions = LauncherFooterActionRouter::makeSnapshot(snapshot);
    // The palette keeps clear of the panel's edges and of the search surface.
    const QSizeF paletteRoom(idealContentSize().width - 24, footerHeight - 80);
    return {
        .primaryActionTitle = QString::fromStdString(actions.primaryActionTitle),
        .showsActionsShortcut = actions.showsActionsShortcut,
        .showsActionsButton = LauncherFooterLayout::showsActionsButton(actions, snapshot.menus.isSystemMenuVisible),
        .isActionPaletteVisible = actions.isVisible,
        .systemMenu = systemMenuProperties(MorphingSystemMenu::makeSnapshot(snapshot), icons),
        .palette = actionPaletteProperties(snapshot.menus.actionPalette, paletteRoom, measurer),
    };
}

LauncherContextSurfaceValue context(const LauncherScenePresentationProjection& projection,
                                    const LauncherContextSuggestion& schedule) {
    // The suggestion is picked from the projection and then given its face together with
    // `schedule`. The schedule is passed in beside the projection, so a change in it alone reaches
    // the card only when `make` is called again.
    const auto content = LauncherSceneContextSuggestionView::content(projection);
    return {.card = contextSuggestionCardProperties(ContextSuggestionCard::face(content, schedule)),
            .trackingCommandID = commandID(LauncherSceneContextSuggestionView::contextTrackingCommand(projection)),
            .isSelected = LauncherSceneContextSuggestionView::isSelected(projection)};
}

LauncherCameraSurfaceValue camera(const LauncherSceneSnapshot& snapshot, const LauncherTextMeasurer& measurer,
                                  IconImageProvider* icons) {
    const auto& command = snapshot.camera.command;
    // Returning here also keeps `isPaletteVisible` false while no camera is presented, whatever
    // the menu state says: the footer's palette is built from that same `actionPalette`.
    if (!command) {
        return {};
    }
    const auto context = snapshot.scope.commandIconPresentationContext;
    const auto paletteRoom = LauncherCameraFooter::paletteMaximumSize(idealContentSize());
    return {
        .command = {.title = QString::fromStdString(command->presentation().title),
                    .icon = commandIconProperties(*command, context),
                    .image = icons ? icons->commandIconSource(*command) : QUrl()},
        .palette = actionPaletteProperties(snapshot.menus.actionPalette, QSizeF(paletteRoom.width, paletteRoom.height),
                                           measurer),
        .isPaletteVisible = snapshot.menus.isActionPaletteVisible,
    };
}

// Without playback just the card is emptied; the direction and the selection are still taken from
// the scene.
LauncherMediaSurfaceValue media(const LauncherSceneSnapshot::Media& media) {
    return {.card = media.playback ? nowPlayingCardProperties(*media.playback) : NowPlayingCardValue(),
            .trackChangeDirection = trackChangeDirectionName(media.trackChangeDirection),
            .isSelected = media.isSelected};
}

} // namespace

LauncherSurfaceValues make(const LauncherScenePresentationProjection& projection, const LauncherTextMeasurer& measurer,
                           IconImageProvider* icons, const LauncherContextSuggestion& schedule) {
    // This comes first because the height taken from it is used twice, in the result record and in
    // the footer's palette room. Working it out separately for each could let the two disagree.
    const auto surface = LauncherSceneSurfaceContentView::makeResultSurfaceSnapshot(projection, idealContentSize());
    const double footerHeight = LauncherSceneSurfaceContentView::footerHeight(surface);
    const auto& presentation = projection.snapshot().presentation;
    // An absent preview and an empty preview document would look alike after `value_or`, so
    // `showsPreview` is published beside the document to tell them apart.
    const auto preview = LauncherSceneResultContentView::previewDocument(projection.snapshot());
    // C++ requires designated initialisers to follow the order of the members in
    // `LauncherSurfaceValues`, so reordering that struct means reordering this list. An absent
    // detail document becomes a default one and an absent form an empty map, while `formValues` is
    // passed on even when there is no form document.
    return {
        .stack = stack(LauncherSceneSurfaceContentView::makeStackSnapshot(projection)),
        .header = header(projection, measurer),
        .showResults = showResults(projection, icons),
        .result =
            {
                .footerHeight = footerHeight,
                .showsDismissOverlay = surface.showsDismissOverlay,
                .detailDocument =
                    CommandDetailDocumentValue(presentation.detailDocument.value_or(CommandDetailDocument())),
                .showsPreview = preview.has_value(),
                .previewDocument = CommandDetailDocumentValue(preview.value_or(CommandDetailDocument())),
                .formDocument = presentation.formDocument
                                    ? LauncherCommandFormValues::documentProperties(*presentation.formDocument)
                                    : QVariantMap(),
                .formValues = formValues(presentation.formValues),
                .tracking = tracking(projection),
            },
        .context = context(projection, schedule),
        .media = media(projection.snapshot().media),
        .camera = camera(projection.snapshot(), measurer, icons),
        .footer = footer(projection, measurer, footerHeight, icons),
    };
}

} // namespace kestrovane::LauncherSurfaceValueMapper
