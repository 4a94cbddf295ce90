/*
 * Wires the clipboard history together: the repository feeds the preview resolver, the snapshot
 * resolver uses the previews, and the service receives all three. Settings reach these objects as
 * closures that load the preferences on each call, not as values read at construction.
 */
#include "ClipboardFeature/ClipboardHistoryGraph.hpp"

#include "ClipboardFeature/Website/ClipboardWebsiteMetadataResolver.hpp"

namespace kestrovane {
namespace {

// One HTTP client serves both the website metadata and the remote images; the image loader keeps
// its own copy.
ClipboardPreviewSources previewSources(const HTTPDataClient& http, ClipboardRemoteImagePreviewRendering rendering) {
    return ClipboardPreviewSources::over(ClipboardWebsiteMetadataResolver::over(http),
                                         {.loadData = http, .budget = {}, .rendering = std::move(rendering)});
}

// Whether the preferences, as they are now, keep copies from `source` out.
std::function<bool(const ClipboardSourceApplication&)>
ignoresSourceApplication(ClipboardHistoryPreferencesClient preferences) {
    // The closure owns its copy of the client and may outlive the argument.
    return [preferences = std::move(preferences)](const ClipboardSourceApplication& source) {
        return ClipboardIgnoredApplication::ignores(preferences.load().ignoredApplications, source);
    };
}

} // namespace

// Members are built in declaration order, and each is handed earlier ones, so reordering the
// declarations would pass on objects not yet built. Only dependencies with a single use are moved;
// the locations, workspace and preferences are read again by later initializers and must stay
// intact until then.
ClipboardHistoryGraph::ClipboardHistoryGraph(Dependencies dependencies)
    : repository_(dependencies.locations, dependencies.pool, dependencies.main, dependencies.clock,
                  std::move(dependencies.saving)),
      previews_({
          .remoteImagePreviewsDirectory = dependencies.locations.remotePreviewsFolder(),
          .persistence = repository_,
          .sources = previewSources(dependencies.http, std::move(dependencies.previewRendering)),
          .fileExists = dependencies.workspace.fileExists,
          .pool = dependencies.pool,
          .main = dependencies.main,
      }),
      snapshots_({
          .previewResolver = previews_,
          .workspace = dependencies.workspace,
          .imagesDirectory = dependencies.locations.imagesFolder(),
          .capturesSourceApplicationIcons =
              [preferences = dependencies.preferences] { return preferences.load().captureSourceApplicationIcons; },
      }),
      service_({
          .repository = repository_,
          .snapshotResolver = snapshots_,
          .previewResolver = previews_,
          .pasteboard = std::move(dependencies.pasteboard),
          .sourceApplications = std::move(dependencies.sourceApplications),
          .isIgnoredSourceApplication = ignoresSourceApplication(dependencies.preferences),
          .retention = [preferences = dependencies.preferences] { return preferences.load().retention; },
          .imageProcessor = std::move(dependencies.imageProcessor),
          .main = dependencies.main,
          .clock = dependencies.clock,
          .pool = dependencies.pool,
      }) {}

} // namespace kestrovane
