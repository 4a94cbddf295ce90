#pragma once

#include "LauncherFeature/Scene/LauncherCommandListMetrics.hpp"
#include "LauncherFeature/Scene/SceneRect.hpp"

#include <map>
#include <string>

namespace kestrovane {

// How the geometry that views report upwards in one layout pass combines, and how
// a command row is placed against the list's visible band.
namespace LauncherLayoutPreferences {

// Footer and list viewport frames: a zero-sized report never overwrites a real one.
[[nodiscard]] SceneRect reduceFrame(const SceneRect& current, const SceneRect& next);

// Row visibilities and action row frames, by id: the later report of an id wins.
template <typename Value>
[[nodiscard]] std::map<std::string, Value> mergeByID(std::map<std::string, Value> current,
                                                     const std::map<std::string, Value>& next) {
    for (const auto& [id, value] : next) {
        current.insert_or_assign(id, value);
    }
    return current;
}

// A row reaching above the band is above; else one reaching below it is below, even
// when it is taller than the band.
[[nodiscard]] LauncherCommandListMetrics::RowVisibility rowVisibility(const SceneRect& rowFrame, double bandTop,
                                                                      double bandBottom);

} // namespace LauncherLayoutPreferences

} // namespace kestrovane
