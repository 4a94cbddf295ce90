#pragma once

#include "LauncherFeature/Scene/LauncherSceneSnapshot.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneListModel.hpp"
#include "LauncherFeature/Views/Publication/LauncherSnapshotValues.hpp"

#include <QByteArray>
#include <QList>

#include <vector>

namespace kestrovane {

class LauncherScenePresentationProjection;
class LauncherSceneSurfaceOperations;

// Maps a snapshot, its projection and the scene state to the snapshot's values and
// list rows the publication shows. Pure; main thread only because the scene state is.
namespace LauncherSnapshotValueMapper {

using Row = LauncherSceneListModel::Row;

extern const QList<QByteArray> actionRoles;
extern const QList<QByteArray> argumentRoles;

[[nodiscard]] std::vector<Row> actionRows(const std::vector<LauncherAction>& actions);
[[nodiscard]] std::vector<Row> argumentRows(const LauncherSceneSnapshot::Search& search);

[[nodiscard]] LauncherSnapshotValues values(const LauncherScenePresentationProjection& projection,
                                            const LauncherSceneSurfaceOperations& operations);

} // namespace LauncherSnapshotValueMapper

} // namespace kestrovane
