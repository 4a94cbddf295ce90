#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "StoreFeature/Analysis/StaticRaycastRemoteJSONList.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Turns a remote list's response into launcher rows: one per item object, else
// one "No Results" row, else one error row. Each row runs an extension-runtime
// request back to `runtimeID` whose context carries all its actions need. Pure.
struct RaycastRemoteJSONCommandMapper {
    static constexpr std::string_view itemKind = "remote-json-item";
    // A row's subtitle shows the first line of at most this many characters; an
    // error row's detail keeps at most this many bytes of the failure's description.
    static constexpr std::size_t subtitleCharacters = 200;
    static constexpr std::size_t errorDetailBytes = 64 * 1024;

    std::string runtimeID;

    // The rows of a response body: its items, else the empty row; the error row
    // when the body is not a JSON object or array.
    [[nodiscard]] std::vector<LauncherCommand> commands(std::string_view body, const StaticRaycastRemoteJSONList& list,
                                                        const StoreInstalledExtension& extension,
                                                        const StoreExtensionCommand& command,
                                                        const std::string& query) const;

    [[nodiscard]] LauncherCommand command(const nlohmann::json& item, std::size_t index,
                                          const StaticRaycastRemoteJSONList& list,
                                          const StoreInstalledExtension& extension,
                                          const StoreExtensionCommand& command) const;
    [[nodiscard]] LauncherCommand emptyCommand(const StoreInstalledExtension& extension,
                                               const StoreExtensionCommand& command, const std::string& query) const;
    [[nodiscard]] LauncherCommand errorCommand(const StoreInstalledExtension& extension,
                                               const StoreExtensionCommand& command, const std::string& message) const;

    // The item objects at `dataPath` (the whole response when it misses), else
    // under the first of the usual member names holding an array of objects.
    [[nodiscard]] static std::vector<const nlohmann::json*> items(const nlohmann::json& response,
                                                                  const RaycastJSONPath& dataPath);
};

} // namespace kestrovane
