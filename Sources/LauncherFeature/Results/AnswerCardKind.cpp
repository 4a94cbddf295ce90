/*
 * Maps each answer card kind to the fixed name its card is loaded by; a value outside the enum
 * gives an empty view.
 */
#include "LauncherFeature/Results/AnswerCardKind.hpp"

namespace kestrovane {

std::string_view name(AnswerCardKind kind) {
    switch (kind) {
    case AnswerCardKind::weather:
        return "weather";
    case AnswerCardKind::translation:
        return "translation";
    case AnswerCardKind::tracking:
        return "tracking";
    case AnswerCardKind::color:
        return "color";
    case AnswerCardKind::calculator:
        return "calculator";
    }
    return {};
}

} // namespace kestrovane
