#include "LauncherFeature/Views/Publication/LauncherSurfaceValueNotifier.hpp"

#include <vector>

namespace kestrovane {

void LauncherSceneViews::setValues(LauncherSceneViewValues values) {
    std::vector<void (LauncherSceneViews::*)()> changes;
    const auto store = [&changes](auto& stored, auto& next, void (LauncherSceneViews::*notify)()) {
        if (stored != next) {
            stored = std::move(next);
            changes.push_back(notify);
        }
    };
    store(values_.stack, values.stack, &LauncherSceneViews::stackChanged);
    store(values_.header, values.header, &LauncherSceneViews::headerChanged);
    store(values_.showResults, values.showResults, &LauncherSceneViews::showResultsChanged);
    store(values_.result, values.result, &LauncherSceneViews::resultChanged);
    store(values_.context, values.context, &LauncherSceneViews::contextChanged);
    store(values_.media, values.media, &LauncherSceneViews::mediaChanged);
    store(values_.camera, values.camera, &LauncherSceneViews::cameraChanged);
    store(values_.footer, values.footer, &LauncherSceneViews::footerChanged);
    for (const auto notify : changes) {
        Q_EMIT(this->*notify)();
    }
}

} // namespace kestrovane
