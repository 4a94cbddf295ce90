#pragma once

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "StoreFeature/Analysis/StaticRaycastSurface.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// Makes launcher commands of a static list, detail or form: each runs an
// extension-runtime request back to `runtimeID`, whose context carries all the
// run needs. Stateless; commands are rebuilt every time they are listed.
struct RaycastStaticSurfaceCommandFactory {
    // The icon file of an imported command, for rows that name no icon of their own.
    using IconLookup =
        std::function<std::optional<std::string>(const StoreInstalledExtension&, const StoreExtensionCommand&)>;

    std::string runtimeID;
    IconLookup commandIconPath = {}; // none: such rows show the default symbol

    [[nodiscard]] std::vector<LauncherCommand> itemCommands(const std::vector<StaticRaycastItem>& items,
                                                            const StoreInstalledExtension& extension,
                                                            const StoreExtensionCommand& command) const;
    [[nodiscard]] LauncherCommand detailCommand(const StaticRaycastDetail& detail,
                                                const StoreInstalledExtension& extension,
                                                const StoreExtensionCommand& command) const;
    [[nodiscard]] LauncherCommand formCommand(const StaticRaycastForm& form, const StoreInstalledExtension& extension,
                                              const StoreExtensionCommand& command) const;

    // The symbol of a row without one, from the command's analysed surface.
    [[nodiscard]] static std::string defaultItemSymbol(const StoreExtensionCommand& command);
    // The detail's markdown on one line, at most 80 characters.
    [[nodiscard]] static std::string detailSummary(const std::string& markdown);
};

} // namespace kestrovane
