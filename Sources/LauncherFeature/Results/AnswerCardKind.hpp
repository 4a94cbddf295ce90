#pragma once

#include "KestrovaneCommandKit/EnumNames.hpp"

#include <array>
#include <string_view>

namespace kestrovane {

// The cards an inline answer is drawn in, one vocabulary for the result list's rows and
// the card under the query. The views load a kind's card by its name: "weather" is drawn
// by `LauncherRowWeatherCard.qml` in the list and `SearchSurfaceWeatherCard.qml` under
// the query (a parcel shows in the context surface there, so it has no card of that kind).
enum class AnswerCardKind {
    weather,
    translation,
    tracking,
    color,
    calculator,
};

template <> struct EnumCases<AnswerCardKind> {
    static constexpr std::array all = {AnswerCardKind::weather, AnswerCardKind::translation, AnswerCardKind::tracking,
                                       AnswerCardKind::color, AnswerCardKind::calculator};
};

// The kind's case name ("weather"), which the views read.
[[nodiscard]] std::string_view name(AnswerCardKind kind);

} // namespace kestrovane
