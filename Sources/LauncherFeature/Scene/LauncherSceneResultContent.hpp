#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "LauncherFeature/Scene/LauncherCommandListSnapshot.hpp"
#include "LauncherFeature/Scene/SceneRect.hpp"

#include <optional>
#include <string>

namespace kestrovane {

class LauncherCommand;
class LauncherScenePresentationProjection;
struct LauncherSceneSnapshot;

// The result surface's own input: the size it is offered and what sits above it.
struct LauncherResultSurfaceSnapshot {
    SceneSize panelSize{};
    double searchSurfaceHeight = 0;
    bool showsMediaSurface = false;
    bool showsContextSurface = false;
    bool showsDismissOverlay = false; // a menu is open: a click on the card closes it
    bool isInlineResultsExpanded = false;

    bool operator==(const LauncherResultSurfaceSnapshot&) const = default;
};

// What the result surface's content receives for each destination.
namespace LauncherSceneResultContentView {

// The command list's input: the sections without a non-tracking inline answer,
// the selection, the active timeline and the scroll triggers.
[[nodiscard]] LauncherCommandListSnapshot commandListSnapshot(const LauncherScenePresentationProjection& projection);
// The selected command's detail shown beside the list, only inside a command
// scope other than the clipboard history's.
[[nodiscard]] std::optional<CommandDetailDocument> previewDocument(const LauncherSceneSnapshot& snapshot);
// An opened tracking command is drawn selected while the now-playing row is not.
[[nodiscard]] bool isTrackingCommandSelected(const LauncherSceneSnapshot& snapshot, const LauncherCommand& command);
// The identity of the active timeline's selected row; none without a timeline
// command or without events.
[[nodiscard]] std::optional<std::string>
selectedTrackingTimelineEventScrollID(const LauncherScenePresentationProjection& projection);

} // namespace LauncherSceneResultContentView

} // namespace kestrovane
