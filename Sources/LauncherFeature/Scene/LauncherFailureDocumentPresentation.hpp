#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "LauncherFeature/Navigation/LauncherScopeEvent.hpp"

#include <optional>
#include <string>

namespace kestrovane {

struct LauncherAsyncExecutionRequest;

// The detail documents that show a failure inside the panel, so the launcher's
// model layers never format failure text themselves. Each gets a fresh id.
namespace LauncherFailureDocumentPresentation {

// "Command Failed", the request's title beneath, the message in a code block.
[[nodiscard]] CommandDetailDocument commandFailed(const std::string& message,
                                                  const LauncherAsyncExecutionRequest& request);
// The Store's "Could not load extensions"; none for the other scopes.
[[nodiscard]] std::optional<CommandDetailDocument> storeCatalogFailed(LauncherScopeOperationKind kind,
                                                                      const std::string& message);

} // namespace LauncherFailureDocumentPresentation
} // namespace kestrovane
