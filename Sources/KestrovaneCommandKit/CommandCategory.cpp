/*
 * Maps each result category to two fixed texts, a key and a section title. The two switches are
 * separate because a title cannot be derived from its key: translation shows "Translate" and
 * fileSearch shows "Files". The views point at string literals, so callers may keep them for the
 * whole run.
 */
#include "KestrovaneCommandKit/CommandCategory.hpp"

namespace kestrovane {

std::string_view name(CommandCategory category) {
    switch (category) {
    case CommandCategory::translation:
        return "translation";
    case CommandCategory::calculator:
        return "calculator";
    case CommandCategory::weather:
        return "weather";
    case CommandCategory::tracking:
        return "tracking";
    case CommandCategory::clipboard:
        return "clipboard";
    case CommandCategory::suggestions:
        return "suggestions";
    case CommandCategory::calendarEvents:
        return "calendarEvents";
    case CommandCategory::applications:
        return "applications";
    case CommandCategory::system:
        return "system";
    case CommandCategory::extensions:
        return "extensions";
    case CommandCategory::fileSearch:
        return "fileSearch";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // label above, compilers can warn when a new category lacks its case.
    return {};
}

std::string_view title(CommandCategory category) {
    switch (category) {
    case CommandCategory::translation:
        return "Translate";
    case CommandCategory::calculator:
        return "Calculator";
    case CommandCategory::weather:
        return "Weather";
    case CommandCategory::tracking:
        return "Tracking";
    case CommandCategory::clipboard:
        return "Clipboard";
    case CommandCategory::suggestions:
        return "Suggestions";
    case CommandCategory::calendarEvents:
        return "Calendar Events";
    case CommandCategory::applications:
        return "Applications";
    case CommandCategory::system:
        return "System";
    case CommandCategory::extensions:
        return "Extensions";
    case CommandCategory::fileSearch:
        return "Files";
    }
    // An unlisted value gives an empty title here too, so a new category needs a case in both
    // switches.
    return {};
}

} // namespace kestrovane
