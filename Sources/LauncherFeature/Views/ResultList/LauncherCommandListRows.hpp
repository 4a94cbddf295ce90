#pragma once

#include "LauncherFeature/ResultList/LauncherAccessoryDateFormatter.hpp"
#include "LauncherFeature/ResultList/LauncherCommandListLayout.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneListModel.hpp"
#include "LauncherFeature/Views/ResultList/LauncherCommandListRowValueCache.hpp"

#include <QByteArray>
#include <QList>

#include <memory>
#include <vector>

namespace kestrovane {

class IconImageProvider;

// The result list's stack as the QML list's model rows: one per item of the layout,
// ids unique across sections, every value the delegates draw. A row's values are
// built when the list first reads it, so a long list costs what it shows.
namespace LauncherCommandListRows {

extern const QList<QByteArray> roles;

struct Inputs {
    std::shared_ptr<const LauncherCommandListSnapshot> snapshot; // the layout points into it
    const LauncherAccessoryDateFormatter& dates;
    IconImageProvider* icons = nullptr; // without it rows draw their symbols
    LauncherCommandListRowValueCache& cache;
};

[[nodiscard]] std::vector<LauncherSceneListModel::LazyRow> make(std::shared_ptr<const LauncherCommandListLayout> layout,
                                                                const Inputs& inputs);

} // namespace LauncherCommandListRows

} // namespace kestrovane
