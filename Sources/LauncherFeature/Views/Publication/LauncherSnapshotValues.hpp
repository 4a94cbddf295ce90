/*
 * Holds the records that carry the scene's state to QML, where their properties read the public
 * members directly. Each part of the scene has its own record with defaults for an empty scene and
 * a member-by-member equality, so a change can be detected for one part without touching the
 * others. LauncherSnapshotValues groups them, and the mapper fills that group in one expression
 * that depends on the order of the members. A new field needs a member, a property and a line in
 * the mapper.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kestrovane {

// The snapshot's values as the views read them, one read-only record per part of the
// scene (LauncherSnapshotValueMapper makes them). Each is published whole and notified
// when any of its fields changed.

// The query and the selection.
struct LauncherSceneSearchValue {
    // Q_GADGET ends in a private section, so the public label before the members is needed here
    // and in the records below; without it the mapper could not initialise them by name.
    Q_GADGET
    QML_VALUE_TYPE(launcherSceneSearchValue)
    Q_PROPERTY(QString query MEMBER query)
    Q_PROPERTY(QString placeholder MEMBER placeholder)
    Q_PROPERTY(QString selectedCommandID MEMBER selectedCommandID)
    Q_PROPERTY(QString inlineResultID MEMBER inlineResultID)
    Q_PROPERTY(bool shouldScroll MEMBER shouldScroll)
    Q_PROPERTY(bool isFirstVisibleResultSelected MEMBER isFirstVisibleResultSelected)

public:
    QString query{};
    QString placeholder{};
    // Holds only the id. A view that acts on the selection passes the id back, and it is then
    // looked up again in the snapshot of that moment.
    QString selectedCommandID{};
    QString inlineResultID; // empty without an inline answer
    // This flag and the next come from the snapshot's selection, not from its search part.
    bool shouldScroll = false;
    bool isFirstVisibleResultSelected = false;

    // The defaulted comparison covers all members, so a new one takes part without any change
    // here.
    friend bool operator==(const LauncherSceneSearchValue&, const LauncherSceneSearchValue&) = default;
};

// What the result surface shows and how the search surface is shaped.
struct LauncherScenePresentationValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherScenePresentationValue)
    // "auth", "form", "detail", "tracking" or "list".
    Q_PROPERTY(QString destination MEMBER destination)
    Q_PROPERTY(QString resultsListTransitionID MEMBER resultsListTransitionID)
    Q_PROPERTY(qint64 revision MEMBER revision)
    Q_PROPERTY(bool canNavigateBack MEMBER canNavigateBack)
    Q_PROPERTY(bool hasPresentedDocument MEMBER hasPresentedDocument)
    Q_PROPERTY(QString cameraCommandID MEMBER cameraCommandID)
    Q_PROPERTY(QString openedTrackingCommandID MEMBER openedTrackingCommandID)
    Q_PROPERTY(QString activeTrackingTimelineCommandID MEMBER activeTrackingTimelineCommandID)
    Q_PROPERTY(int activeTrackingTimelineEventCount MEMBER activeTrackingTimelineEventCount)
    Q_PROPERTY(bool showsScheduleOverview MEMBER showsScheduleOverview)
    Q_PROPERTY(bool showsContextSurface MEMBER showsContextSurface)
    Q_PROPERTY(QString contextSurfaceID MEMBER contextSurfaceID)
    Q_PROPERTY(bool hasMediaSuggestion MEMBER hasMediaSuggestion)
    Q_PROPERTY(double searchSurfaceHeight MEMBER searchSurfaceHeight)
    Q_PROPERTY(double searchSurfaceCornerRadius MEMBER searchSurfaceCornerRadius)
    Q_PROPERTY(bool isLoadingRequested MEMBER isLoadingRequested)
    Q_PROPERTY(bool isLoadingPresentationActive MEMBER isLoadingPresentationActive)
    Q_PROPERTY(bool showsResultSurface MEMBER showsResultSurface)
    Q_PROPERTY(bool isLineLoadingActive MEMBER isLineLoadingActive)
    Q_PROPERTY(double commandListBottomSafeArea MEMBER commandListBottomSafeArea)
    Q_PROPERTY(bool shouldScrollToTopOnPresentation MEMBER shouldScrollToTopOnPresentation)

public:
    // The default is one of the five valid kinds, so a view that reads the record before the first
    // snapshot arrives finds a usable destination and not an empty string.
    QString destination = QStringLiteral("list");
    // Filled only while the destination is "list" and empty for the other four kinds.
    QString resultsListTransitionID{};
    qint64 revision = 0;
    bool canNavigateBack = false;
    // True with an auth, form or detail document or a camera command. An opened tracking command
    // alone leaves it false, although "tracking" is a destination too.
    bool hasPresentedDocument = false;
    // Empty without a camera command.
    QString cameraCommandID{};
    // Comes straight from the snapshot, whereas the timeline's command below is worked out by the
    // projection, so the two ids need not be equal.
    QString openedTrackingCommandID{};
    QString activeTrackingTimelineCommandID{};
    int activeTrackingTimelineEventCount = 0;
    bool showsScheduleOverview = false;
    bool showsContextSurface = false;
    QString contextSurfaceID{};
    bool hasMediaSuggestion = false;
    // The height, the corner radius and the four loading and result flags below come from one
    // surface state and so belong to the same moment.
    double searchSurfaceHeight = 0;
    double searchSurfaceCornerRadius = 0;
    // The request for loading and its presentation are separate flags; a view should not take one
    // for the other.
    bool isLoadingRequested = false;
    bool isLoadingPresentationActive = false;
    bool showsResultSurface = false;
    bool isLineLoadingActive = false;
    double commandListBottomSafeArea = 0;
    bool shouldScrollToTopOnPresentation = false;

    // The doubles are compared exactly, so even a tiny change of height or safe area makes the
    // record unequal.
    friend bool operator==(const LauncherScenePresentationValue&, const LauncherScenePresentationValue&) = default;
};

// The opened command scope.
struct LauncherSceneScopeValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherSceneScopeValue)
    Q_PROPERTY(bool isActive MEMBER isActive)
    Q_PROPERTY(bool isLoading MEMBER isLoading)
    Q_PROPERTY(bool isOpening MEMBER isOpening)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool isScheduleActive MEMBER isScheduleActive)
    Q_PROPERTY(bool isClipboardActive MEMBER isClipboardActive)

public:
    // The flags are copied from the snapshot one by one, and nothing in this record ties them
    // together; isLoading, for example, does not imply isActive here.
    bool isActive = false;
    bool isLoading = false;
    bool isOpening = false;
    QString title{};
    bool isScheduleActive = false;
    bool isClipboardActive = false;

    friend bool operator==(const LauncherSceneScopeValue&, const LauncherSceneScopeValue&) = default;
};

// The action palette and the system menu.
struct LauncherSceneMenusValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherSceneMenusValue)
    Q_PROPERTY(bool isActionPaletteVisible MEMBER isActionPaletteVisible)
    Q_PROPERTY(bool isSystemMenuVisible MEMBER isSystemMenuVisible)
    Q_PROPERTY(QString actionQuery MEMBER actionQuery)
    Q_PROPERTY(QString actionContextTitle MEMBER actionContextTitle)
    Q_PROPERTY(QString selectedActionID MEMBER selectedActionID)
    Q_PROPERTY(QString selectedSystemActionID MEMBER selectedSystemActionID)

public:
    // The two menus have separate flags, and the record itself does not rule out that both are
    // true.
    bool isActionPaletteVisible = false;
    bool isSystemMenuVisible = false;
    // The query, the context title and the selected action belong to the action palette; only
    // selectedSystemActionID belongs to the system menu.
    QString actionQuery{};
    QString actionContextTitle{};
    QString selectedActionID{};
    QString selectedSystemActionID{};

    friend bool operator==(const LauncherSceneMenusValue&, const LauncherSceneMenusValue&) = default;
};

// The footer's status and the last run's feedback.
struct LauncherSceneFooterValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherSceneFooterValue)
    Q_PROPERTY(QString statusMessage MEMBER statusMessage)
    Q_PROPERTY(QString contextCommandID MEMBER contextCommandID)
    Q_PROPERTY(QString executionFeedbackID MEMBER executionFeedbackID)
    Q_PROPERTY(QString executionFeedbackTitle MEMBER executionFeedbackTitle)
    // "running", "success", "failure", or empty without feedback.
    Q_PROPERTY(QString executionFeedbackPhase MEMBER executionFeedbackPhase)

public:
    QString statusMessage{};
    // Empty when the footer has no context command.
    QString contextCommandID{};
    // The three feedback strings are filled together: a running feedback with id "a" and title
    // "Copy" gives "a", "Copy" and "running", and no feedback gives three empty strings.
    QString executionFeedbackID{};
    QString executionFeedbackTitle{};
    QString executionFeedbackPhase{};

    friend bool operator==(const LauncherSceneFooterValue&, const LauncherSceneFooterValue&) = default;
};

// The scene's own state, which the snapshot does not hold.
struct LauncherSceneStateValue {
    Q_GADGET
    QML_VALUE_TYPE(launcherSceneStateValue)
    Q_PROPERTY(bool isInlineResultsExpanded MEMBER isInlineResultsExpanded)
    Q_PROPERTY(bool isShowResultsSelected MEMBER isShowResultsSelected)
    Q_PROPERTY(double loadingMorphProgress MEMBER loadingMorphProgress)
    Q_PROPERTY(double loadingMorphTarget MEMBER loadingMorphTarget)
    Q_PROPERTY(int selectedTrackingTimelineEventIndex MEMBER selectedTrackingTimelineEventIndex)

public:
    bool isInlineResultsExpanded = false;
    bool isShowResultsSelected = false;
    // The progress is read from the scene state, but the target below comes from the surface
    // operations.
    double loadingMorphProgress = 0;
    double loadingMorphTarget = 0;
    // The number of events is in the presentation record, and nothing here checks the index
    // against it. The default 0 therefore does not mean that an event exists.
    int selectedTrackingTimelineEventIndex = 0;

    // The progress takes part in the comparison, so each new value of it makes this record differ
    // from the one before.
    friend bool operator==(const LauncherSceneStateValue&, const LauncherSceneStateValue&) = default;
};

// Every part's record at once.
struct LauncherSnapshotValues {
    // The group has no equality of its own, so comparisons are made record by record. A
    // default-made group holds false, zero and empty strings throughout, except for the "list"
    // destination.
    LauncherSceneSearchValue search{};
    LauncherScenePresentationValue presentation{};
    LauncherSceneScopeValue scope{};
    LauncherSceneMenusValue menus{};
    LauncherSceneFooterValue footer{};
    LauncherSceneStateValue sceneState{};
};

} // namespace kestrovane
