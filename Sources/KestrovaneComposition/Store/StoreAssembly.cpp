/*
 * Builds the launcher's store graph in three steps: it gathers the live dependencies, connects the
 * extensions' two kept files to the notice, and passes everything to the factory with the
 * completed hooks. One callable for hiding the panel serves both the paste client and the hook
 * that closes the main window, so both take the same path.
 */
#include "KestrovaneComposition/Store/StoreAssembly.hpp"

#include "KestrovaneComposition/Root/SharedPlatform.hpp"
#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Shell/Panel/LauncherPanel.hpp"
#include "Platform/Shell/Panel/LauncherPanelController.hpp"
#include "Platform/Shell/Panel/QtRuntimePromptClient.hpp"
#include "Platform/Store/Runtimes/LiveExtensionRuntimePasteboardClient.hpp"
#include "Platform/Store/Runtimes/LiveExtensionRuntimeURLOpenClient.hpp"
#include "Platform/Store/Runtimes/LiveRaycastStaticSurfaceEffectClient.hpp"

namespace kestrovane {

StorePlatform makeLauncherStorePlatform(SharedPlatform& shared, const OpenerWatch& openers,
                                        LauncherPlatformActions platformActions, QtRuntimePromptClient& prompts,
                                        LauncherPanelController& panel, StoreLauncherHooks hooks) {
    auto hidePanel = [&panel](OnceCallable<void()> hidden) { panel.hide(std::move(hidden)); };
    // An aliasing pointer with an empty owner: it neither deletes the file system nor keeps it
    // alive, so the file system must outlive the graph.
    const auto fileSystem = std::shared_ptr<const StoreFileSystem>(std::shared_ptr<void>(), &shared.storeFileSystem);
    auto dependencies = StorePlatformFactory::liveDependencies(
        fileSystem, shared.http,
        liveExtensionRuntimePasteboardClient({
            .pasteboard = shared.pasteboard,
            .main = shared.main,
            .workers = shared.pool,
            .hidePanel = hidePanel,
            .previousApplicationProcess =
                [&panel] {
                    // Looked up when the callable runs, as the controller may have no panel; then
                    // there is no previous process to name.
                    const auto* shown = panel.panel();
                    return shown != nullptr ? shown->previousApplicationProcess() : std::nullopt;
                },
            .postPasteKeys = &postPasteKeysToProcess,
        }),
        liveExtensionRuntimeURLOpenClient(
            openers, [] { return DesktopApplicationCatalog::scan(XdgEnvironment::fromProcessEnvironment()); }),
        liveRaycastStaticSurfaceEffectClient(openers, shared.storeFileSystem), prompts.client(), shared.main,
        shared.pool, shared.clock);
    // The handlers must be set before the dependencies are moved into the factory below, since
    // this variable no longer gives access to the files afterwards.
    auto& notice = shared.keptFileNotice;
    dependencies.keptFiles.settings->setFailureHandler(notice.reporter("Extension settings"));
    dependencies.keptFiles.settings->setSetAsideHandler(notice.setAsideReporter("Extension settings"));
    dependencies.keptFiles.data->setFailureHandler(notice.reporter("Extension data"));
    dependencies.keptFiles.data->setSetAsideHandler(notice.setAsideReporter("Extension data"));
    // The paste client already has its own copy, so this one can be moved. It replaces any
    // closeMainWindow the caller had put in the hooks.
    hooks.closeMainWindow = std::move(hidePanel);
    return StorePlatformFactory::make(std::move(dependencies), std::move(platformActions), std::move(hooks));
}

} // namespace kestrovane
