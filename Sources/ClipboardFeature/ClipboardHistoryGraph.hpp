#pragma once

#include "ClipboardFeature/ClipboardCapture.hpp"
#include "ClipboardFeature/ClipboardHistoryPreferences.hpp"
#include "ClipboardFeature/ClipboardHistoryRepository.hpp"
#include "ClipboardFeature/ClipboardHistoryService.hpp"
#include "ClipboardFeature/ClipboardHistorySnapshotResolver.hpp"
#include "ClipboardFeature/ClipboardImageProcessing.hpp"
#include "ClipboardFeature/ClipboardPreviewResolver.hpp"
#include "ClipboardFeature/ClipboardRemoteImagePreviewLoader.hpp"
#include "ClipboardFeature/ClipboardWorkspaceClient.hpp"
#include "KestrovaneShared/HTTP/HTTPDataClient.hpp"

#include <functional>
#include <string>

namespace kestrovane {

class Clock;
class MainExecutor;
class WorkerPool;

// The clipboard history's object graph, built once in dependency order and kept
// for the life of the process: the repository, the preview and snapshot
// resolvers and the service over them. The preferences are read at every use,
// so the ignored applications apply from the next poll and a retention change
// from the next pruning, without rebuilding anything. Main thread only.
class ClipboardHistoryGraph {
public:
    struct Dependencies {
        ClipboardHistoryPreferencesClient preferences;
        HTTPDataClient http;
        ClipboardHistoryStorageLocations locations;
        ClipboardPasteboardClient pasteboard;
        ClipboardSourceApplicationClient sourceApplications;
        ClipboardImageProcessor imageProcessor;
        ClipboardRemoteImagePreviewRendering previewRendering;
        ClipboardWorkspaceClient workspace;
        MainExecutor& main;
        const Clock& clock;
        WorkerPool& pool;
        // Who hears why the history could not be saved or read, on the main thread.
        ClipboardHistorySaving saving = {};
    };

    explicit ClipboardHistoryGraph(Dependencies dependencies);
    ClipboardHistoryGraph(const ClipboardHistoryGraph&) = delete;
    ClipboardHistoryGraph& operator=(const ClipboardHistoryGraph&) = delete;

    [[nodiscard]] ClipboardHistoryService& service() { return service_; }

private:
    ClipboardHistoryRepository repository_;
    ClipboardPreviewResolver previews_;
    ClipboardHistorySnapshotResolver snapshots_;
    ClipboardHistoryService service_;
};

} // namespace kestrovane
