/*
 * Assembles the clipboard history by passing the platform's clients to a graph, from which the
 * service is then obtained. The context object is created before the graph and, through the order
 * of the members, destroyed after it. The source application client is made separately, so the
 * caller can create it first and pass it to the constructor.
 */
#include "Platform/Clipboard/LiveClipboardHistory.hpp"

#include "ClipboardFeature/ClipboardHistoryGraph.hpp"
#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Files/ApplicationFolders.hpp"
#include "Platform/Clipboard/ClipboardPlatformFactory.hpp"
#include "Platform/Clipboard/ClipboardRemoteImagePreviewPlatform.hpp"
#include "Platform/Clipboard/ClipboardSourceApplicationMatcher.hpp"
#include "Platform/Clipboard/FrontmostApplicationClient.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"

#include <QObject>

namespace kestrovane {

LiveClipboardHistory::LiveClipboardHistory(ClipboardHistoryPreferencesClient preferences, const HTTPDataClient& http,
                                           ClipboardSourceApplicationClient sourceApplications, MainExecutor& main,
                                           const Clock& clock, WorkerPool& pool, ClipboardHistorySaving saving)
    : clipboardContext_(std::make_unique<QObject>()) {
    // The pasteboard client is tied to the context object, so that object must already exist when
    // the dependencies are put together.
    graph_ = std::make_unique<ClipboardHistoryGraph>(ClipboardHistoryGraph::Dependencies{
        .preferences = std::move(preferences),
        .http = http,
        .locations = ClipboardHistoryStorageLocations::in(ApplicationFolders::live()),
        .pasteboard = ClipboardPlatformFactory::pasteboard(*clipboardContext_),
        .sourceApplications = std::move(sourceApplications),
        .imageProcessor = ClipboardPlatformFactory::imageProcessor(),
        .previewRendering = ClipboardRemoteImagePreviewPlatform::rendering(pool),
        .workspace = ClipboardWorkspaceClient::live(),
        .main = main,
        .clock = clock,
        .pool = pool,
        .saving = std::move(saving),
    });
}

// Defined here because the graph's type is complete here; the header only declares it, and
// unique_ptr needs the full type to delete it.
LiveClipboardHistory::~LiveClipboardHistory() = default;

ClipboardSourceApplicationClient LiveClipboardHistory::sourceApplications() {
    // The applications are read at the first copy, not at start: reading them parses
    // every desktop entry. Copies are credited on the main thread only.
    auto scanned = std::make_shared<ClipboardSourceApplicationClient>();
    // Copies of the callback share one holder, so the scan runs once for all of them and its list
    // stays as it was at the first call.
    return {[scanned] {
        assertMainThread();
        // An unset callback in the holder marks that the scan has not run yet.
        if (!scanned->frontmostExcludingCurrentApplication) {
            *scanned = liveClipboardSourceApplications(std::make_shared<const ClipboardSourceApplicationMatcher>(
                ClipboardSourceApplicationMatcher::scan(XdgEnvironment::fromProcessEnvironment())));
        }
        return scanned->frontmostExcludingCurrentApplication();
    }};
}

// The graph dies with this object, so the reference must not be kept longer.
ClipboardHistoryService& LiveClipboardHistory::service() {
    return graph_->service();
}

} // namespace kestrovane
