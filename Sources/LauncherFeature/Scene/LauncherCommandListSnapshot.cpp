/*
 * Picks the icon and texts for an empty result list from which list it is and whether a search was
 * made. The clipboard and schedule cases return inside the switch and ignore the file search flag;
 * the commands list goes on to the texts below it.
 */
#include "LauncherFeature/Scene/LauncherCommandListSnapshot.hpp"

#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {

LauncherCommandListEmptyStateContent
LauncherCommandListEmptyStateContent::emptyStateContent(List list, std::string_view query, bool haveFilesBeenSearched) {
    // A query of spaces alone counts as no search.
    const bool isSearch = !text::trimmed(query).empty();
    switch (list) {
    case List::commands:
        break;
    case List::clipboardHistory:
        if (!isSearch) {
            return {"doc.on.clipboard", "Clipboard history is empty", "Copy something to start building your history."};
        }
        return {"doc.on.clipboard", "No clipboard items found", "Try a different clipboard search."};
    case List::schedule:
        if (!isSearch) {
            return {"calendar", "No upcoming events",
                    "Events of the next two weeks from the calendars turned on in Settings show here."};
        }
        return {"calendar", "No events found", "Try a different event search."};
    }
    // Says what the query was looked for in: files too only when their search ran.
    if (isSearch && haveFilesBeenSearched) {
        return {"magnifyingglass", "No results found", "Searched applications, commands and files. Try other words."};
    }
    // Also reached with a blank query, even when the file search flag is set.
    return {"magnifyingglass", "No commands found",
            "Searched applications and commands. Try an app name or an extension command."};
}

} // namespace kestrovane
