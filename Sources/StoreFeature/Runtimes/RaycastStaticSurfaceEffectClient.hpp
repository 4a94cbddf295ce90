#pragma once

#include <functional>
#include <string>

namespace kestrovane {

// The desktop effects of the native runtimes.
struct RaycastStaticSurfaceEffectClient {
    // Main thread only. Whether the target was handed to the desktop; only
    // outside targets that may be opened are (openableOutsideTarget).
    std::function<bool(const std::string& target)> open;
    // Main thread only. Shows the item in the file manager.
    std::function<void(const std::string& path)> reveal;
    // Any thread. Moves the item to the trash; throws an error whose what() says why not.
    std::function<void(const std::string& path)> trash;
    // Any thread. Whether a previewer started for the file; only files that may
    // be opened are previewed.
    std::function<bool(const std::string& path)> quickLook;

    // Without a desktop: opens, shows and previews nothing, and trashes nothing.
    [[nodiscard]] static RaycastStaticSurfaceEffectClient inert();
};

} // namespace kestrovane
