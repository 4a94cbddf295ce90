#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>
#include <optional>
#include <string>

namespace kestrovane {

// The desktop effects of the native runtimes.
struct RaycastStaticSurfaceEffectClient {
    // Why the desktop did not do it, in a sentence for the user; nothing when it did.
    using Answer = OnceCallable<void(std::optional<std::string> failure)>;

    // Any thread; the answer comes on the main thread, or at once for a target
    // that may not be opened. Only outside targets that may be opened are
    // (openableOutsideTarget).
    std::function<void(const std::string& target, Answer answer)> open;
    // Any thread, answered as `open` is. Shows the item in the file manager.
    std::function<void(const std::string& path, Answer answer)> reveal;
    // Any thread. Moves the item to the trash; throws an error whose what() says why not.
    std::function<void(const std::string& path)> trash;
    // Any thread, answered as `open` is. Previews the file; only files that may be
    // opened are previewed.
    std::function<void(const std::string& path, Answer answer)> quickLook;

    // Without a desktop: opens, shows, previews and trashes nothing, and says so.
    [[nodiscard]] static RaycastStaticSurfaceEffectClient inert();
};

} // namespace kestrovane
