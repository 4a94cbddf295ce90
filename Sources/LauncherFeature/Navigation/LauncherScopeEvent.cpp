/*
 * Maps each scope operation kind to its fixed lowercase name; a value outside the three
 * enumerators gives an empty view.
 */
#include "LauncherFeature/Navigation/LauncherScopeEvent.hpp"

namespace kestrovane {

std::string_view name(LauncherScopeOperationKind kind) {
    switch (kind) {
    case LauncherScopeOperationKind::schedule:
        return "schedule";
    case LauncherScopeOperationKind::store:
        return "store";
    case LauncherScopeOperationKind::clipboard:
        return "clipboard";
    }
    return "";
}

} // namespace kestrovane
