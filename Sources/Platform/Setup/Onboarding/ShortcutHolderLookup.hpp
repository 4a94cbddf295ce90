#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "OnboardingFeature/ShortcutSetupValues.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace kestrovane {

class MainExecutor;
class WorkerPool;
class X11HotKeyGrabber;

// What the inspector reads; each may be called off the main thread.
struct ShortcutHolderSources {
    // Whether our own hot keys hold Ctrl+Space.
    std::function<bool()> ownsCtrlSpace;
    // Whether another X client holds it; nothing when that cannot be told.
    std::function<std::optional<bool>()> grabbedElsewhere;
    // The first of the desktop's written shortcuts bound to it, whose it is, and the
    // program by name where its configuration tells.
    std::function<std::optional<ShortcutHolding>()> writtenHolder;

    // The grab on the display, GSettings, fcitx5's and KDE's files under `configHome`,
    // and the window manager's own key bindings. `grabber` may be null (no X11 session).
    [[nodiscard]] static ShortcutHolderSources live(std::shared_ptr<X11HotKeyGrabber> grabber,
                                                    std::filesystem::path configHome);
};

// Who holds Ctrl+Space right now. Our own grab answers `none` without touching it.
// Otherwise a test grab tells whether anyone does; when someone does, or the display
// cannot tell, the desktop's written shortcuts name the holder: none found is
// `system` when the grab was refused and `unknown` when nothing could be told.
class ShortcutHolderLookup {
public:
    using Completion = OnceCallable<void(ShortcutHolding)>;

    ShortcutHolderLookup(ShortcutHolderSources sources, WorkerPool& pool, MainExecutor& main);

    // Reads every source afresh.
    [[nodiscard]] static ShortcutHolding holding(const ShortcutHolderSources& sources);

    // `holding` on the pool; the answer reaches `completion` on the main thread
    // unless `token` is cancelled first.
    void inspect(CancellationToken token, Completion completion);

private:
    std::shared_ptr<const ShortcutHolderSources> sources_;
    WorkerPool& pool_;
    MainExecutor& main_;
};

} // namespace kestrovane
