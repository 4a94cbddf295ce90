#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <QImage>
#include <QSizeF>

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

class MainExecutor;
class LauncherCommand;

// The operations through which every view gets its icons. Each is called on the main
// thread and answers there, once, unless its token was cancelled first. An icon that
// cannot be had is answered with nothing, never with an error, and the view keeps its
// fallback.
struct KestrovaneIconClient {
    using Image = std::optional<QImage>;
    using Completion = OnceCallable<void(Image)>;

    // A command's local image or application icon.
    std::function<void(const LauncherCommand& command, CancellationToken token, Completion completion)> commandIcon;
    // The icon the desktop shows for a file, folder or application entry, drawn at `size`
    // points when given, with its transparent margin trimmed when asked.
    std::function<void(const std::string& path, std::optional<QSizeF> size, bool trimmed, CancellationToken token,
                       Completion completion)>
        workspaceFileIcon;
    // The image stored in a local file.
    std::function<void(const std::string& path, CancellationToken token, Completion completion)> localAssetFileIcon;
    // A remote image already in memory; never loads.
    std::function<Image(const std::string& url)> cachedRemoteFileIcon;
    std::function<void(const std::string& url, CancellationToken token, Completion completion)> remoteFileIcon;
};

// The client views use until a live one is handed to them: every operation yields
// nothing (the asynchronous ones through `main`, as a live answer would arrive).
struct KestrovaneIconClientEnvironmentKey {
    [[nodiscard]] static KestrovaneIconClient defaultValue(MainExecutor& main);
};

} // namespace kestrovane
