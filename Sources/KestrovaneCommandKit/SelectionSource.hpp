#pragma once

#include "KestrovaneCommandKit/EnumNames.hpp"

#include <array>
#include <string_view>

namespace kestrovane {

// What caused the latest change of the selected command.
enum class SelectionSource {
    keyboard,
    mouse,
    query,
    programmatic,
};

template <> struct EnumCases<SelectionSource> {
    static constexpr std::array all = {SelectionSource::keyboard, SelectionSource::mouse, SelectionSource::query,
                                       SelectionSource::programmatic};
};

[[nodiscard]] std::string_view name(SelectionSource source);

} // namespace kestrovane
