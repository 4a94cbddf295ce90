/*
 * Keeps the identifier, title, symbol and colours of every built-in pane in one constant table and
 * answers lookups from it. name() and style() index the table by the pane's enum value, while
 * settingsPane() goes the other way and compares identifiers pane by pane. The table lives for the
 * whole run, so the views and references handed out stay valid.
 */
#include "SettingsFeature/Navigation/SettingsPane.hpp"

#include <cstddef>

namespace kestrovane {
namespace {

struct PaneEntry {
    std::string_view name;
    SettingsPaneStyle style;
};

// The position is the key, so entries must follow the order of the SettingsPane enumerators:
// calendar has the value 4 and reads the fifth entry. An entry left out at the end would still
// compile, as one with empty texts.
constexpr std::array<PaneEntry, allSettingsPanes.size()> panes = {{
    {"general",
     {"General", "gearshape", {0.54, 0.61, 0.68}, {{{0.68, 0.75, 0.80}, {0.42, 0.49, 0.55}, {0.25, 0.30, 0.35}}}}},
    {"clipboard",
     {"Clipboard",
      "doc.on.clipboard",
      {0.62, 0.56, 0.82},
      {{{0.76, 0.72, 0.92}, {0.50, 0.44, 0.70}, {0.28, 0.25, 0.40}}}}},
    {"hotCorners",
     {"Hot Corners",
      "cursorarrow.motionlines",
      {0.36, 0.70, 0.76},
      {{{0.53, 0.87, 0.89}, {0.28, 0.63, 0.72}, {0.16, 0.36, 0.52}}}}},
    {"calculator",
     {"Calculator",
      "plus.forwardslash.minus",
      {0.78, 0.62, 0.26},
      {{{0.83, 0.71, 0.38}, {0.58, 0.46, 0.24}, {0.34, 0.27, 0.14}}}}},
    {"calendar",
     {"Calendar", "calendar", {0.35, 0.58, 0.92}, {{{0.47, 0.67, 0.96}, {0.24, 0.48, 0.86}, {0.17, 0.32, 0.66}}}}},
    {"fileSearch",
     {"File Search",
      "doc.text.magnifyingglass",
      {0.38, 0.50, 0.96},
      {{{0.53, 0.64, 1.00}, {0.36, 0.48, 0.94}, {0.24, 0.31, 0.74}}}}},
    {"media",
     {"Audio",
      "speaker.wave.2.circle",
      {0.92, 0.38, 0.42},
      {{{1.00, 0.54, 0.58}, {0.85, 0.22, 0.30}, {0.52, 0.08, 0.16}}}}},
    {"confetti",
     {"Confetti",
      "party.popper.fill",
      {0.76, 0.46, 0.92},
      {{{0.96, 0.61, 1.00}, {0.69, 0.30, 0.88}, {0.38, 0.14, 0.60}}}}},
}};

// at() throws std::out_of_range for a value cast from outside the enumerators.
const PaneEntry& entry(SettingsPane pane) {
    return panes.at(static_cast<std::size_t>(pane));
}

} // namespace

std::string_view name(SettingsPane pane) {
    return entry(pane).name;
}

// The match is exact and on the identifier, not the title: "media" finds the pane titled "Audio",
// while "Audio" finds none.
std::optional<SettingsPane> settingsPane(std::string_view name) {
    for (const auto pane : allSettingsPanes) {
        if (entry(pane).name == name) {
            return pane;
        }
    }
    return std::nullopt;
}

const SettingsPaneStyle& style(SettingsPane pane) {
    return entry(pane).style;
}

} // namespace kestrovane
