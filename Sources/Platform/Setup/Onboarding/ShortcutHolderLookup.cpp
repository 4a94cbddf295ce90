/*
 * Works out who holds Ctrl+Space by asking the sources in turn and stopping at the first that
 * settles it. `live` builds those sources from the X11 grab, the desktop's settings and
 * configuration files; `holding` applies the order, and `inspect` runs it on the pool because the
 * sources read files and the display.
 */
#include "Platform/Setup/Onboarding/ShortcutHolderLookup.hpp"

#include "KestrovaneShared/Async/BackgroundWork.hpp"
#include "KestrovaneShared/Desktop/KeyboardShortcutDescriptor.hpp"
#include "KestrovaneShared/Desktop/LinuxKeyMapping.hpp"
#include "Platform/HotKeys/DesktopShortcuts/KeybindingFiles.hpp"
#include "Platform/HotKeys/DesktopShortcuts/WindowManagerKeyBindings.hpp"
#include "Platform/HotKeys/X11HotKeyGrabber.hpp"
#include "Platform/Modules/KeybindingsBackendModule.hpp"
#include "Platform/Setup/Onboarding/X11ShortcutProbe.hpp"

namespace kestrovane {

ShortcutHolderSources ShortcutHolderSources::live(std::shared_ptr<X11HotKeyGrabber> grabber,
                                                  std::filesystem::path configHome) {
    return {
        .ownsCtrlSpace =
            [grabber = std::move(grabber)] {
                const auto key = LinuxKeyMapping::x11Key({49, KeyboardShortcutDescriptor::commandModifier});
                // Without a grabber or an X11 key for the shortcut the answer is no, and the
                // lookup goes on to the test grab.
                return grabber && key && grabber->isGrabbed(key->keysym, key->modifiers);
            },
        .grabbedElsewhere = isCtrlSpaceGrabbedElsewhere,
        .writtenHolder = [configHome = std::move(configHome)]() -> std::optional<ShortcutHolding> {
            // GIO keeps the desktop's schemas and settings backend once loaded, on the first inspection.
            const auto keybindings = KeybindingsBackendModule::keybindings(KeybindingsBackendModule::live());
            // The first source with a holder wins: the desktop's keybindings, then fcitx5, then
            // KDE, then the window manager. A shortcut bound in two of them is reported for the
            // earlier one only.
            if (auto holder = keybindings ? keybindings->holder() : std::nullopt) {
                return ShortcutHolding{*holder};
            }
            if (auto holder = KeybindingFiles::fcitx5Holder(KeybindingFiles::text(configHome / "fcitx5" / "config"))) {
                return ShortcutHolding{*holder};
            }
            if (auto holder = KeybindingFiles::kdeHolder(KeybindingFiles::text(configHome / "kglobalshortcutsrc"))) {
                return ShortcutHolding{*holder};
            }
            const auto key = LinuxKeyMapping::x11Key(KeyboardShortcutDescriptor::launcherShortcut);
            if (auto holder = key ? WindowManagerKeyBindings::holderOf(*key) : std::nullopt) {
                // The window manager's binding is filed under `system`, with the holder it found
                // passed along.
                return ShortcutHolding{ShortcutReservation::system, std::move(holder)};
            }
            return std::nullopt;
        },
    };
}

// The sources are shared and constant, so a background inspection keeps its own reference and does
// not depend on this object's life.
ShortcutHolderLookup::ShortcutHolderLookup(ShortcutHolderSources sources, WorkerPool& pool, MainExecutor& main)
    : sources_(std::make_shared<const ShortcutHolderSources>(std::move(sources))), pool_(pool), main_(main) {}

ShortcutHolding ShortcutHolderLookup::holding(const ShortcutHolderSources& sources) {
    // Asked before the test grab, so a shortcut we hold ourselves is not reported as someone
    // else's.
    if (sources.ownsCtrlSpace()) {
        return {ShortcutReservation::none};
    }
    const auto grabbed = sources.grabbedElsewhere();
    // True only for a definite no. An empty optional does not equal false, so an undecided test
    // goes on to the written shortcuts.
    if (grabbed == false) {
        return {ShortcutReservation::none};
    }
    if (auto holder = sources.writtenHolder()) {
        return *std::move(holder);
    }
    // No written holder was found: a refused grab gives `system`, an empty answer gives `unknown`.
    return {grabbed == true ? ShortcutReservation::system : ShortcutReservation::unknown};
}

void ShortcutHolderLookup::inspect(CancellationToken token, Completion completion) {
    runInBackground<ShortcutHolding>(
        pool_, main_, std::move(token), [sources = sources_](const CancellationToken&) { return holding(*sources); },
        std::move(completion));
}

} // namespace kestrovane
