#pragma once

// The ids the launcher itself gives to actions and items of JavaScript commands.
// They are chosen so that no command's own ids collide with them; every reader and
// writer of such ids takes them from here.
namespace kestrovane::GenericJSReservedID {

// Actions the launcher sends to the host on the user's behalf.
inline constexpr const char* searchAction = "__kestrovane-search__";
inline constexpr const char* rootAction = "__kestrovane-root__";
inline constexpr const char* formChangeAction = "__kestrovane-form-change__";
// Asks a paging list for its next page.
inline constexpr const char* loadMoreAction = "__kestrovane-load-more__";

// The two actions of the confirmation the host shows while a command awaits the
// user's answer.
inline constexpr const char* alertConfirmAction = "__kestrovane-alert-confirm__";
inline constexpr const char* alertDismissAction = "__kestrovane-alert-dismiss__";

// The row a list shows while its search text is being filtered by the command.
inline constexpr const char* filterItem = "root.list.filter";

// Request actions used where the command names none: show the chosen item, show
// the stored surface again, submit a form without a submit action.
inline constexpr const char* presentItem = "present-item";
inline constexpr const char* present = "present";
inline constexpr const char* submit = "submit";

} // namespace kestrovane::GenericJSReservedID
