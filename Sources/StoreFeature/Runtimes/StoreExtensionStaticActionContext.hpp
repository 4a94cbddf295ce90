#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class RaycastExtensionImportService;

// An imported command that one static action stands for, with its merged preferences.
struct StaticActionContext {
    StoreInstalledExtension summary;
    StoreExtensionCommand command;
    std::vector<StoreExtensionPreference> preferences; // the command's, then the extension's others
    StoreExtensionStaticAction action;
};

// How static actions are found, described and published: the kind table, the
// lookup of a command's static action and the request context that every run
// reads back.
namespace StoreExtensionStaticActionContext {

inline constexpr auto runtimeID = "raycast-static-action";

// The first command of the request's name in the import's record, when it has
// a static action and no other native runtime claimed it.
[[nodiscard]] std::optional<StaticActionContext> lookup(const RaycastExtensionImportService& importService,
                                                        const StoreExtensionCommandRequest& request);

// The context keys of the command's request: the fixed four, the argument's,
// the preference's and the confirmation's, options as "title<TAB>value" lines.
[[nodiscard]] std::map<std::string, std::string>
runtimeContext(const std::string& importID, const std::string& commandID, const StoreExtensionStaticAction& action,
               const StoreExtensionArgument* argument, const StoreExtensionPreference* preference);

[[nodiscard]] std::string plainActionTitle(const std::string& kind);
[[nodiscard]] std::string symbolName(const std::string& kind);
// The palette title: the kind's input title when the run asks for an input.
[[nodiscard]] std::string actionTitle(const ExtensionRuntimeRequest& request);
// Whether the run takes its input from an argument or a preference.
[[nodiscard]] bool requiresInput(const ExtensionRuntimeRequest& request);

} // namespace StoreExtensionStaticActionContext

} // namespace kestrovane
