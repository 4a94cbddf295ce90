/*
 * Builds the launcher's client as four closures that forward to a single ExtensionCommandService.
 * Each closure owns a share of that service, so it lives as long as any copy of any of them and is
 * destroyed with the last.
 */
#include "Platform/Store/NativeExtensions/NativeExtensionClientFactory.hpp"

#include "Platform/Store/NativeExtensions/ExtensionCommandService.hpp"

#include <memory>

namespace kestrovane::NativeExtensionClientFactory {

LauncherNativeExtensionClient live(const KestrovaneDirectories& directories, const StoreFileSystem& fileSystem,
                                   MainExecutor& main, WorkerPool& pool) {
    // Captured by value in each closure below. Capturing a reference instead would leave the
    // closures dangling as soon as this function returns.
    const auto service = std::make_shared<ExtensionCommandService>(directories, fileSystem, main, pool);
    return {
        .loadCommands =
            [service](const CancellationToken& token, OnceCallable<void(std::vector<LauncherCommand>)> completion) {
                service->loadCommands(token, std::move(completion));
            },
        .actions =
            [service](const LauncherCommand& command, const CancellationToken& token,
                      OnceCallable<void(std::vector<LauncherAction>)> completion) {
                service->actions(command, token, std::move(completion));
            },
        .run =
            [service](const ExtensionCommandRequest& request, const CancellationToken& token,
                      LauncherNativeExtensionClient::RunCompletion completion) {
                service->run(request, token, std::move(completion));
            },
        .stopAll = [service] { service->stopAll(); },
    };
}

} // namespace kestrovane::NativeExtensionClientFactory
