#pragma once

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/CommandIconStyle.hpp"
#include "KestrovaneCommandKit/LauncherCommandPresentation.hpp"
#include "KestrovaneCommandKit/LauncherKeyboardShortcut.hpp"
#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Turns the plain names a JavaScript command's host writes (icon, tint and mask
// names, action kinds, shortcut texts, form field kinds) into the launcher's own
// icons, shortcuts, accessories and form fields, and gives a list row the action
// id and context its command carries. Pure functions; none fails.
namespace kestrovane::GenericJSRuntimePresentationMapper {

using Context = std::map<std::string, std::string>;

// The symbol an icon name stands for, looked up lower-cased and stripped of every
// character that is not a letter; a missing or unknown name gives the symbol of
// the action kind (kinds compared exactly), "bolt.fill" for an unknown kind.
[[nodiscard]] std::string systemImage(const std::optional<std::string>& icon, std::string_view kind);

// The symbol of an "iconFallback" text; none when it is missing, empty, a web
// address or a path.
[[nodiscard]] std::optional<std::string> fallbackSystemImage(const std::optional<std::string>& iconFallback);

// The symbol of an action: its fallback name wins over its icon name.
[[nodiscard]] std::string actionSystemImage(const GenericJSAction& action);

// Tint and mask names, compared lower-cased; an unknown name gives no tint and
// the automatic mask.
[[nodiscard]] std::optional<CommandIconTint> tint(const std::optional<std::string>& name);
[[nodiscard]] CommandIconMask mask(const std::optional<std::string>& name);

// The launcher's icon of an item, accessory or metadata entry: its source is a web
// or "data:" image address (loaded as a remote image), a local path or an icon name.
[[nodiscard]] LauncherCommandIcon icon(const GenericJSIcon& icon);

// An action's "shortcut": a JSON object whose "macOS" member wins over its
// top-level "modifiers" and "key", else the text written as a shortcut.
[[nodiscard]] std::optional<LauncherKeyboardShortcut> shortcut(const std::optional<std::string>& text);

// None for an accessory with no text, no date and no icon.
[[nodiscard]] std::optional<LauncherCommandAccessoryItem> accessoryItem(const GenericJSAccessory& accessory);

// Asks the launcher to read a view again every 250 ms while it is still loading:
// "scopeRefreshIntervalMS" on the commands of a loading list, detail or form.
void markLoading(Context& context);

// "scopeNavigation" and "actionKind" of an action.
[[nodiscard]] Context actionContext(const GenericJSAction& action);

// Whether an action is titled "No Action" in any letter case: such an action is
// listed but never a row's primary action.
[[nodiscard]] bool isNoAction(const GenericJSAction& action);

struct ListItemScope {
    std::string actionID{};
    Context context{};

    bool operator==(const ListItemScope&) const = default;
};

// The action id and context of a list row's command: the primary action's id (or
// the present-item id when the row has none) and what the launcher needs to
// search, refresh and navigate the scope the row belongs to.
[[nodiscard]] ListItemScope listItemScope(const GenericJSItem& item, const GenericJSList& list,
                                          std::string_view importID, std::string_view commandID);

[[nodiscard]] CommandFormField formField(const GenericJSFormField& field);

} // namespace kestrovane::GenericJSRuntimePresentationMapper
