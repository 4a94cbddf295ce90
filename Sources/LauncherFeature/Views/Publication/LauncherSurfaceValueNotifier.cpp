/*
 * Takes in a new set of surface values and signals just the surfaces that differ, comparing and
 * storing all of them before the first signal goes out.
 */
#include "LauncherFeature/Views/Publication/LauncherSurfaceValueNotifier.hpp"

#include <vector>

namespace kestrovane {

void LauncherSurfaceValueNotifier::setValues(LauncherSurfaceValues values) {
    std::vector<void (LauncherSurfaceValueNotifier::*)()> changes;
    const auto store = [&changes](auto& stored, auto& next, void (LauncherSurfaceValueNotifier::*notify)()) {
        // The first call compares against defaults, so a surface still equal to its default sends
        // no signal.
        if (stored != next) {
            stored = std::move(next);
            changes.push_back(notify);
        }
    };
    store(values_.stack, values.stack, &LauncherSurfaceValueNotifier::stackChanged);
    store(values_.header, values.header, &LauncherSurfaceValueNotifier::headerChanged);
    store(values_.showResults, values.showResults, &LauncherSurfaceValueNotifier::showResultsChanged);
    store(values_.result, values.result, &LauncherSurfaceValueNotifier::resultChanged);
    store(values_.context, values.context, &LauncherSurfaceValueNotifier::contextChanged);
    store(values_.media, values.media, &LauncherSurfaceValueNotifier::mediaChanged);
    store(values_.camera, values.camera, &LauncherSurfaceValueNotifier::cameraChanged);
    store(values_.footer, values.footer, &LauncherSurfaceValueNotifier::footerChanged);
    // A slot run by one signal may read any other surface; emitting only now means it finds the
    // new values there too.
    for (const auto notify : changes) {
        Q_EMIT(this->*notify)();
    }
}

} // namespace kestrovane
