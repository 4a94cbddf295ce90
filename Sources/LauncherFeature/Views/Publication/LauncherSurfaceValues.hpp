#pragma once

#include "KestrovaneViewToolkit/CommandIcon/CommandIconValue.hpp"
#include "LauncherFeature/Views/Cards/ResultCardProperties.hpp"
#include "LauncherFeature/Views/Cards/TrackingCardProperties.hpp"
#include "LauncherFeature/Views/Cards/WeatherCardProperties.hpp"
#include "LauncherFeature/Views/Detail/CommandDetailDocumentValue.hpp"
#include "LauncherFeature/Views/Media/NowPlayingCardProperties.hpp"
#include "LauncherFeature/Views/Menus/MenuViewProperties.hpp"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// What the scene's surfaces draw besides the lists, one record per surface, worked
// out by the scene rules (LauncherSurfaceValueMapper).

// Which slots of the stack are present, and the keys their animations follow.
struct LauncherSurfaceStackValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherSurfaceStackValue)
    Q_PROPERTY(double searchSurfaceHeight MEMBER searchSurfaceHeight)
    Q_PROPERTY(bool isCameraPresented MEMBER isCameraPresented)
    Q_PROPERTY(bool showsResultsButton MEMBER showsResultsButton)
    Q_PROPERTY(bool showsMedia MEMBER showsMedia)
    Q_PROPERTY(bool showsContext MEMBER showsContext)
    Q_PROPERTY(bool showsResult MEMBER showsResult)
    Q_PROPERTY(QString searchSurfaceResultID MEMBER searchSurfaceResultID)
    Q_PROPERTY(QString contextSurfaceID MEMBER contextSurfaceID)
    Q_PROPERTY(QString resultsListTransitionID MEMBER resultsListTransitionID)
    Q_PROPERTY(bool isCommandScopeActive MEMBER isCommandScopeActive)
    Q_PROPERTY(bool canNavigateBack MEMBER canNavigateBack)

public:
    double searchSurfaceHeight = 0;
    bool isCameraPresented = false;
    bool showsResultsButton = false;
    bool showsMedia = false;
    bool showsContext = false;
    bool showsResult = false;
    QString searchSurfaceResultID{};
    QString contextSurfaceID{};
    QString resultsListTransitionID{};
    bool isCommandScopeActive = false;
    bool canNavigateBack = false;

    friend bool operator==(const LauncherSurfaceStackValue&, const LauncherSurfaceStackValue&) = default;
};

// The inline answer's card under the query: its view's kind and what it draws.
struct SearchSurfaceResultCardValue {
    Q_GADGET
    QML_VALUE_TYPE(searchSurfaceResultCardValue)
    // The card's `AnswerCardKind` by name ("weather"), or empty without an answer.
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString commandID MEMBER commandID)
    // The translation, colour and calculator cards.
    Q_PROPERTY(kestrovane::CompactResultCardValue compactCard MEMBER compactCard)
    Q_PROPERTY(kestrovane::WeatherCardValue weatherCard MEMBER weatherCard)

public:
    QString kind{};
    QString commandID{};
    CompactResultCardValue compactCard{};
    WeatherCardValue weatherCard{};

    friend bool operator==(const SearchSurfaceResultCardValue&, const SearchSurfaceResultCardValue&) = default;
};

// The query row, its hint and the inline answer's card.
struct LauncherSearchHeaderValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherSearchHeaderValue)
    Q_PROPERTY(QString placeholder MEMBER placeholder)
    Q_PROPERTY(bool showsSearchInput MEMBER showsSearchInput)
    Q_PROPERTY(bool canNavigateBack MEMBER canNavigateBack)
    Q_PROPERTY(QString hintText MEMBER hintText)
    // Invalid: the hint draws no swatch.
    Q_PROPERTY(QColor hintSwatchColor MEMBER hintSwatchColor)
    Q_PROPERTY(QString hintCommandID MEMBER hintCommandID)
    Q_PROPERTY(double hintOffset MEMBER hintOffset)
    // Below 0: the query field takes the whole row.
    Q_PROPERTY(double queryFieldWidth MEMBER queryFieldWidth)
    Q_PROPERTY(double resultCardHeight MEMBER resultCardHeight)
    Q_PROPERTY(double resultCardOpacity MEMBER resultCardOpacity)
    Q_PROPERTY(double resultCardOffsetY MEMBER resultCardOffsetY)
    Q_PROPERTY(bool resultCardTakesClicks MEMBER resultCardTakesClicks)
    Q_PROPERTY(bool isResultCardSelected MEMBER isResultCardSelected)
    Q_PROPERTY(kestrovane::SearchSurfaceResultCardValue resultCard MEMBER resultCard)
    Q_PROPERTY(double cornerRadius MEMBER cornerRadius)
    Q_PROPERTY(bool showsTopLoadingGlow MEMBER showsTopLoadingGlow)

public:
    QString placeholder{};
    bool showsSearchInput = true;
    bool canNavigateBack = false;
    QString hintText{};
    QColor hintSwatchColor{};
    QString hintCommandID{};
    double hintOffset = 0;
    double queryFieldWidth = -1;
    double resultCardHeight = 0;
    double resultCardOpacity = 0;
    double resultCardOffsetY = 0;
    bool resultCardTakesClicks = false;
    bool isResultCardSelected = false;
    SearchSurfaceResultCardValue resultCard{};
    double cornerRadius = 0;
    bool showsTopLoadingGlow = false;

    friend bool operator==(const LauncherSearchHeaderValue&, const LauncherSearchHeaderValue&) = default;
};

// One icon of the results folded behind an inline answer.
struct ShowResultsPreviewValue {
    Q_GADGET
    QML_VALUE_TYPE(showResultsPreviewValue)
    Q_PROPERTY(kestrovane::CommandIconValue icon MEMBER icon)
    Q_PROPERTY(QUrl image MEMBER image)

public:
    CommandIconValue icon{};
    QUrl image{};

    friend bool operator==(const ShowResultsPreviewValue&, const ShowResultsPreviewValue&) = default;
};

// The show-results button's icons.
struct ShowResultsIconValue {
    Q_GADGET
    QML_VALUE_TYPE(showResultsIconValue)
    Q_PROPERTY(QList<kestrovane::ShowResultsPreviewValue> previews MEMBER previews)
    Q_PROPERTY(int iconCount MEMBER iconCount)
    Q_PROPERTY(double iconFrameWidth MEMBER iconFrameWidth)
    Q_PROPERTY(double iconFrameHeight MEMBER iconFrameHeight)

public:
    QList<ShowResultsPreviewValue> previews{};
    int iconCount = 0;
    double iconFrameWidth = 20;
    double iconFrameHeight = 22;

    friend bool operator==(const ShowResultsIconValue&, const ShowResultsIconValue&) = default;
};

// The opened parcel on the result surface; empty unless the surface shows one.
struct LauncherParcelSurfaceValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherParcelSurfaceValue)
    Q_PROPERTY(QString commandID MEMBER commandID)
    // Its timeline filtered by the query.
    Q_PROPERTY(kestrovane::TrackingCardValue card MEMBER card)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
    Q_PROPERTY(double bottomSafeArea MEMBER bottomSafeArea)
    Q_PROPERTY(QString selectedTimelineEventScrollID MEMBER selectedTimelineEventScrollID)
    Q_PROPERTY(int selectedTimelineEventIndex MEMBER selectedTimelineEventIndex)

public:
    QString commandID{};
    TrackingCardValue card{};
    bool isSelected = false;
    double bottomSafeArea = 0;
    QString selectedTimelineEventScrollID{};
    int selectedTimelineEventIndex = 0;

    friend bool operator==(const LauncherParcelSurfaceValue&, const LauncherParcelSurfaceValue&) = default;
};

// The result surface: its height in the stack and the documents it presents.
struct LauncherResultSurfaceValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherResultSurfaceValue)
    Q_PROPERTY(double footerHeight MEMBER footerHeight)
    Q_PROPERTY(bool showsDismissOverlay MEMBER showsDismissOverlay)
    Q_PROPERTY(kestrovane::CommandDetailDocumentValue detailDocument MEMBER detailDocument)
    // The selected command's document beside the list inside a scope.
    Q_PROPERTY(bool showsPreview MEMBER showsPreview)
    Q_PROPERTY(kestrovane::CommandDetailDocumentValue previewDocument MEMBER previewDocument)
    Q_PROPERTY(QVariantMap formDocument MEMBER formDocument)
    Q_PROPERTY(QVariantMap formValues MEMBER formValues)
    Q_PROPERTY(kestrovane::LauncherParcelSurfaceValue tracking MEMBER tracking)

public:
    double footerHeight = 0;
    bool showsDismissOverlay = false;
    CommandDetailDocumentValue detailDocument{};
    bool showsPreview = false;
    CommandDetailDocumentValue previewDocument{};
    QVariantMap formDocument{};
    QVariantMap formValues{};
    LauncherParcelSurfaceValue tracking{};

    friend bool operator==(const LauncherResultSurfaceValue&, const LauncherResultSurfaceValue&) = default;
};

// The context card: its face, the parcel it opens and whether it is selected.
struct LauncherContextSurfaceValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherContextSurfaceValue)
    Q_PROPERTY(kestrovane::ContextSuggestionCardValue card MEMBER card)
    // Empty: the card opens no parcel.
    Q_PROPERTY(QString trackingCommandID MEMBER trackingCommandID)
    Q_PROPERTY(bool isSelected MEMBER isSelected)

public:
    ContextSuggestionCardValue card{};
    QString trackingCommandID{};
    bool isSelected = false;

    friend bool operator==(const LauncherContextSurfaceValue&, const LauncherContextSurfaceValue&) = default;
};

// The now-playing card of the media slot; its card is empty while nothing plays.
struct LauncherMediaSurfaceValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherMediaSurfaceValue)
    Q_PROPERTY(kestrovane::NowPlayingCardValue card MEMBER card)
    // "previous", "next", or empty without a change of track.
    Q_PROPERTY(QString trackChangeDirection MEMBER trackChangeDirection)
    Q_PROPERTY(bool isSelected MEMBER isSelected)

public:
    NowPlayingCardValue card{};
    QString trackChangeDirection{};
    bool isSelected = false;

    friend bool operator==(const LauncherMediaSurfaceValue&, const LauncherMediaSurfaceValue&) = default;
};

// The command the camera surface was opened for.
struct LauncherCameraCommandValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherCameraCommandValue)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(kestrovane::CommandIconValue icon MEMBER icon)
    Q_PROPERTY(QUrl image MEMBER image)

public:
    QString title{};
    CommandIconValue icon{};
    QUrl image{};

    friend bool operator==(const LauncherCameraCommandValue&, const LauncherCameraCommandValue&) = default;
};

// The camera surface's command and its action palette; empty while no camera is presented.
struct LauncherCameraSurfaceValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherCameraSurfaceValue)
    Q_PROPERTY(kestrovane::LauncherCameraCommandValue command MEMBER command)
    Q_PROPERTY(kestrovane::ActionPaletteValue palette MEMBER palette)
    Q_PROPERTY(bool isPaletteVisible MEMBER isPaletteVisible)

public:
    LauncherCameraCommandValue command{};
    ActionPaletteValue palette{};
    bool isPaletteVisible = false;

    friend bool operator==(const LauncherCameraSurfaceValue&, const LauncherCameraSurfaceValue&) = default;
};

// The footer: the system menu, the actions capsule and the palette it opens into.
struct LauncherFooterViewValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherFooterViewValue)
    Q_PROPERTY(QString primaryActionTitle MEMBER primaryActionTitle)
    Q_PROPERTY(bool showsActionsShortcut MEMBER showsActionsShortcut)
    // The capsule is offered only while Return has something to do and the system menu is closed.
    Q_PROPERTY(bool showsActionsButton MEMBER showsActionsButton)
    Q_PROPERTY(bool isActionPaletteVisible MEMBER isActionPaletteVisible)
    Q_PROPERTY(kestrovane::SystemMenuValue systemMenu MEMBER systemMenu)
    Q_PROPERTY(kestrovane::ActionPaletteValue palette MEMBER palette)

public:
    QString primaryActionTitle{};
    bool showsActionsShortcut = false;
    bool showsActionsButton = false;
    bool isActionPaletteVisible = false;
    SystemMenuValue systemMenu{};
    ActionPaletteValue palette{};

    friend bool operator==(const LauncherFooterViewValue&, const LauncherFooterViewValue&) = default;
};

// Every surface's values at once.
struct LauncherSurfaceValues {
    LauncherSurfaceStackValue stack{};
    LauncherSearchHeaderValue header{};
    ShowResultsIconValue showResults{};
    LauncherResultSurfaceValue result{};
    LauncherContextSurfaceValue context{};
    LauncherMediaSurfaceValue media{};
    LauncherCameraSurfaceValue camera{};
    LauncherFooterViewValue footer{};
};

} // namespace kestrovane
