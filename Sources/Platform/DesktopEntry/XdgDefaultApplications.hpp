#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

struct XdgEnvironment;

// The user's default applications by the XDG mimeapps rules.
namespace XdgDefaultApplications {

// The first installed desktop-file id that a mimeapps.list names as the default
// for `mimeType`, searching the desktop-specific lists before the general ones and
// the user's folders before the system's; none when no list names an installed one.
// The entry file of an installed desktop-file id, from the first application
// folder that has it; none for an id naming a folder.
[[nodiscard]] std::optional<std::string> entryPath(const XdgEnvironment& environment, std::string_view desktopFileID);

[[nodiscard]] std::optional<std::string> defaultApplicationID(const XdgEnvironment& environment,
                                                              std::string_view mimeType);

// The installed application the desktop's opener would take for `mimeType`: the
// default, else the first added association of a mimeapps.list, else the first entry
// the desktop's MIME cache (applications/mimeinfo.cache) lists for it; none when no
// installed application opens it.
[[nodiscard]] std::optional<std::string> applicationFor(const XdgEnvironment& environment, std::string_view mimeType);

} // namespace XdgDefaultApplications

} // namespace kestrovane
