/*
 * Builds the dependencies of a clipboard history graph whose clipboard side comes from the fake
 * pasteboard, while each web request fails at once and each application or file lookup finds
 * nothing.
 */
#pragma once

#include "ClipboardFeature/ClipboardHistoryGraph.hpp"
#include "ClipboardFeatureTests/ClipboardCaptureFakes.hpp"

#include <optional>
#include <string>

namespace kestrovane::test {

// What the clipboard history's graph needs, over the fake clipboard: no network,
// no installed applications, no files besides the history's own.
inline ClipboardHistoryGraph::Dependencies offlineGraphDependencies(ClipboardHistoryPreferencesClient preferences,
                                                                    ClipboardHistoryStorageLocations locations,
                                                                    FakePasteboard& pasteboard, MainExecutor& main,
                                                                    const Clock& clock, WorkerPool& pool) {
    // The pasteboard, executor, clock and pool come in by reference, so the test keeps hold of the
    // objects with which it drives the graph. Designated initialisers must follow the order in
    // which the members are declared.
    return {
        .preferences = std::move(preferences),
        .http = {.boundedData =
                     [](const HTTPRequest&, std::int64_t, const CancellationToken&,
                        HTTPDataClient::Completion completion) {
                         // The error is delivered before the call returns, so a caller waiting for
                         // its completion is not left hanging.
                         completion(HTTPDataError(HTTPDataError::Kind::cancelled));
                     }},
        .locations = std::move(locations),
        .pasteboard = pasteboard.client(),
        .sourceApplications = pasteboard.sourceApplications(),
        .imageProcessor = fakeImageProcessor(),
        .previewRendering = {},
        .workspace = {.applicationPath = [](const std::string&) { return std::optional<std::string>(); },
                      .applicationPathToOpen = [](const URL&) { return std::optional<std::string>(); },
                      .fileExists = [](const std::string&) { return false; }},
        .main = main,
        .clock = clock,
        .pool = pool,
    };
}

} // namespace kestrovane::test
