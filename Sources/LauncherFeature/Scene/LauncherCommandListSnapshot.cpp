#include "LauncherFeature/Scene/LauncherCommandListSnapshot.hpp"

#include "KestrovaneShared/Text.hpp"

namespace kestrovane {

LauncherCommandListEmptyStateContent
LauncherCommandListEmptyStateContent::emptyStateContent(bool isClipboardScopeActive, std::string_view query) {
    if (!isClipboardScopeActive) {
        return {"magnifyingglass", "No commands found", "Try an app name or an extension command."};
    }
    if (text::trimmed(query).empty()) {
        return {"doc.on.clipboard", "Clipboard history is empty", "Copy something to start building your history."};
    }
    return {"doc.on.clipboard", "No clipboard items found", "Try a different clipboard search."};
}

} // namespace kestrovane
