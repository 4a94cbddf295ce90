/*
 * Turns a selection source into its fixed lower-case word; a value outside the enumerators falls
 * past the switch and gives an empty view.
 */
#include "KestrovaneCommandKit/SelectionSource.hpp"

namespace kestrovane {

std::string_view name(SelectionSource source) {
    switch (source) {
    case SelectionSource::keyboard:
        return "keyboard";
    case SelectionSource::mouse:
        return "mouse";
    case SelectionSource::query:
        return "query";
    case SelectionSource::programmatic:
        return "programmatic";
    }
    return {};
}

} // namespace kestrovane
