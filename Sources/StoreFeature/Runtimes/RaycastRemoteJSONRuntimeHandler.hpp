#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"
#include "StoreFeature/Analysis/StaticRaycastRemoteJSONList.hpp"
#include "StoreFeature/ExtensionRuntimeClients.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"
#include "StoreFeature/Runtimes/RaycastRemoteJSONCommandMapper.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class RaycastExtensionImportService;

// Runs the imported commands that only list one JSON document fetched from the
// web: the fetch, its rows, their palette actions and the runs of those. Every
// outcome is a row or a result's message, never an error. Keeps no state.
struct RaycastRemoteJSONRuntimeHandler {
    using Context = std::map<std::string, std::string>;
    using PreferenceValues = std::map<std::string, std::string>;

    static constexpr std::int64_t maximumResponseBytes = 8'388'608;

    std::string runtimeID;
    // Where preference values and import records are read.
    std::shared_ptr<const RaycastExtensionImportService> importService;
    ExtensionRuntimePasteboardClient textPasteboard;
    HTTPDataClient httpDataClient;
    ExtensionRuntimeURLOpenClient urlOpenClient;
    RaycastRemoteJSONCommandMapper commandMapper;

    // The body for the list and query: the context's "fetchResponseJSON" when
    // present, else what the endpoint answered with a status of 200 to 299. The
    // completion may run on any thread.
    void fetchResponse(const StaticRaycastRemoteJSONList& list, const StoreInstalledExtension& summary,
                       const std::string& query, const Context& context,
                       OnceCallable<void(AsyncResult<std::string>)> completion) const;
    // The rows of one fetch; a failure becomes the error row.
    void listCommands(const StaticRaycastRemoteJSONList& list, const StoreInstalledExtension& summary,
                      const StoreExtensionCommand& command, const std::string& query, const Context& context,
                      OnceCallable<void(std::vector<LauncherCommand>)> completion) const;

    [[nodiscard]] std::vector<LauncherAction> actions(const ExtensionRuntimeRequest& request) const;
    // The completion may run on the main thread or on the caller's.
    void run(const ExtensionRuntimeRequest& request, OnceCallable<void(ExtensionRuntimeResult)> completion) const;

    // The row's JSON in a code block, else its "detailText".
    [[nodiscard]] static std::string detailText(const Context& context);
    [[nodiscard]] static std::vector<CommandDetailMetadataItem> detailMetadata(const Context& context);
};

} // namespace kestrovane
