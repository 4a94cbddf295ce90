#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <string>
#include <string_view>
#include <vector>

// What running a static surface command shows: native details and the rows an
// action pushes. Each document gets a new id.
namespace kestrovane::RaycastStaticSurfacePresentations {

// A list row's detail: its fields, its actions and its detail text.
[[nodiscard]] CommandDetailDocument itemDetail(const ExtensionRuntimeRequest& request);
// A detail command's markdown with its metadata.
[[nodiscard]] CommandDetailDocument detail(const ExtensionRuntimeRequest& request);
// The markdown an "open-detail" action shows under `title`.
[[nodiscard]] CommandDetailDocument actionDetail(const ExtensionRuntimeRequest& request, const std::string& title);
// The commands of the rows in the request's "pushedItemsJSON", run by `runtimeID`.
[[nodiscard]] std::vector<LauncherCommand> pushedCommands(const ExtensionRuntimeRequest& request,
                                                          const std::string& runtimeID);

// A text followed by its trimmed metadata under "Metadata", when there is any.
[[nodiscard]] std::string mergedText(const std::string& text, const std::string& metadata);

} // namespace kestrovane::RaycastStaticSurfacePresentations
