#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "StoreFeature/Analysis/StaticRaycastSurface.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <map>
#include <string>
#include <vector>

namespace kestrovane {

// The flat text context that carries a static list row, detail or form from its
// launcher command to the run: plain keys, and lists as compact JSON text.
namespace RaycastStaticSurfaceContextCodec {

using Context = std::map<std::string, std::string>;

// The empty text for no actions, else the JSON array.
[[nodiscard]] std::string actionsJSON(const std::vector<StaticRaycastItemAction>& actions);
// The JSON array, "[]" for no fields.
[[nodiscard]] std::string fieldsJSON(const std::vector<StaticRaycastFormField>& fields);
// The request's "actionsJSON"; empty when missing, empty or unreadable.
[[nodiscard]] std::vector<StaticRaycastItemAction> actions(const ExtensionRuntimeRequest& request);

// The nineteen keys of a list row's command.
[[nodiscard]] Context itemContext(const StaticRaycastItem& item, const StoreInstalledExtension& extension,
                                  const StoreExtensionCommand& command, const std::string& systemImage);
// The seventeen keys of a row an action pushed, drawn from the pushing request.
[[nodiscard]] Context pushedItemContext(const StaticRaycastItem& item, const ExtensionRuntimeRequest& request,
                                        const std::string& systemImage);
// The keys every command of an imported command shares.
[[nodiscard]] Context commandContext(const StoreInstalledExtension& extension, const StoreExtensionCommand& command);
// The search words of a row after `leading`: its texts, its keywords, and each
// action's title and target, without empty words.
[[nodiscard]] std::vector<std::string> itemKeywords(std::vector<std::string> leading, const StaticRaycastItem& item);
// Binds a context to one action: its target and title, and its detail text and
// pushed rows, which are removed when the action has none.
void bindAction(Context& context, const StaticRaycastItemAction& action);

} // namespace RaycastStaticSurfaceContextCodec

} // namespace kestrovane
