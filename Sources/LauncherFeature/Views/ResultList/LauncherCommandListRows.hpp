#pragma once

#include "LauncherFeature/ResultList/LauncherAccessoryDateFormatter.hpp"
#include "LauncherFeature/ResultList/LauncherCommandListLayout.hpp"
#include "LauncherFeature/Views/LauncherSceneListModel.hpp"
#include "LauncherFeature/Views/ResultList/LauncherCommandListRowValueCache.hpp"

#include <QByteArray>
#include <QList>

#include <vector>

namespace kestrovane {

class IconImageProvider;

// The result list's stack as the QML list's model rows: one per item of the layout,
// ids unique across sections, every value the delegates draw.
namespace LauncherCommandListRows {

extern const QList<QByteArray> roles;

struct Inputs {
    const LauncherCommandListSnapshot& snapshot;
    const LauncherAccessoryDateFormatter& dates;
    IconImageProvider* icons = nullptr; // without it rows draw their symbols
    LauncherCommandListRowValueCache& cache;
};

[[nodiscard]] std::vector<LauncherSceneListModel::Row> make(const LauncherCommandListLayout& layout,
                                                            const Inputs& inputs);

} // namespace LauncherCommandListRows

} // namespace kestrovane
