#pragma once

#include "StoreFeature/Import/RaycastLocalImageResolver.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class LauncherCommand;
class StoreFileSystem;
struct LauncherAction;
struct LauncherCommandPrimaryAction;
struct StoreExtensionCommand;
struct StoreExtensionCommandRequest;
struct StoreInstalledExtension;

// Launcher commands for the commands of imported extensions, their palette
// actions and their icons, with fallbacks to the package manifest for icon
// files that have gone. Only reads: existence tests, at most one manifest read
// per extension and call, and the asset scan.
struct RaycastImportedCommandFactory {
    // The primary action of a command that cannot run here: opening it tells why.
    static constexpr std::string_view cannotRunActionID = "default:cannot-run-here";

    // Opening a command its runtime shows natively, titled by the command; else
    // opening its conversion report.
    [[nodiscard]] static LauncherCommandPrimaryAction openingAction(bool opensNatively, const std::string& title,
                                                                    const std::string& reportPath);

    // Whether a runtime shows the command natively.
    using NativeViewTest = std::function<bool(const StoreExtensionCommandRequest&)>;
    // The imported command with the opening action its runtime allows; one that
    // cannot run here keeps the action that tells why, and other commands stay as they are.
    [[nodiscard]] static LauncherCommand withRuntimeOpeningAction(const LauncherCommand& command,
                                                                  const NativeViewTest& opensNatively);

    std::filesystem::path importsRoot;
    std::shared_ptr<const StoreFileSystem> fileSystem;
    RaycastLocalImageResolver imageResolver;

    // One command per command of every extension, in order; nothing filtered. A
    // command that cannot run here says so in its accessory and why in its subtitle;
    // one that set its own subtitle while it ran shows that one.
    [[nodiscard]] std::vector<LauncherCommand> commands(const std::vector<StoreInstalledExtension>& extensions) const;
    // The row of the extension's command named `name`, as `commands` lists it;
    // none when the extension has no such command.
    [[nodiscard]] std::optional<LauncherCommand> commandNamed(const StoreInstalledExtension& extension,
                                                              const std::string& name) const;
    // Open the import folder, copy the report path, then, when they apply, edit
    // the extension's preferences and open its source.
    [[nodiscard]] std::vector<LauncherAction> actions(const StoreExtensionCommandRequest& request,
                                                      const std::optional<StoreInstalledExtension>& summary,
                                                      bool hasPreferences) const;
    [[nodiscard]] std::optional<std::string> iconPath(const StoreExtensionCommand& command,
                                                      const StoreInstalledExtension& extension) const;
    // The request's report path, else the one below the imports root.
    [[nodiscard]] std::string reportURL(const StoreExtensionCommandRequest& request) const;

    // The icons an extension's manifest names, for icon files that have gone.
    struct IconFallbacks {
        std::optional<std::string> extensionIcon;
        std::map<std::string, std::string> commandIcons; // by command name
    };
    [[nodiscard]] bool needsIconFallback(const StoreInstalledExtension& extension) const;
    [[nodiscard]] IconFallbacks iconFallbacks(const StoreInstalledExtension& extension) const;

private:
    struct ExtensionIcons;
    [[nodiscard]] ExtensionIcons icons(const StoreInstalledExtension& extension) const;
    [[nodiscard]] std::optional<std::string> commandIcon(const StoreExtensionCommand& command,
                                                         const ExtensionIcons& extensionIcons) const;
    // `setSubtitle`: the one the command gave itself while it ran, shown in place of its own.
    [[nodiscard]] LauncherCommand command(const StoreInstalledExtension& extension,
                                          const StoreExtensionCommand& command, const ExtensionIcons& icons,
                                          const std::optional<std::string>& setSubtitle) const;
};

} // namespace kestrovane
