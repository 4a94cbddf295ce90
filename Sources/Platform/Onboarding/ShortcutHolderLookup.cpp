/*
 * Finds out who holds Ctrl+Space by combining three sources: this process's own grab, a probe for
 * grabs by others, and the shortcuts written in desktop settings. `live` wraps them as functions,
 * and `inspect` runs `reservation` over them on the worker pool, so file and settings reads stay
 * off the main thread. `reservation` asks them in order and stops as soon as the answer is
 * settled.
 */
#include "Platform/Onboarding/ShortcutHolderLookup.hpp"

#include "KestrovaneShared/BackgroundWork.hpp"
#include "KestrovaneShared/KeyboardShortcutDescriptor.hpp"
#include "KestrovaneShared/LinuxKeyMapping.hpp"
#include "Platform/HotKeys/X11HotKeyGrabber.hpp"
#include "Platform/Onboarding/KeybindingFiles.hpp"
#include "Platform/Onboarding/KeybindingsBackendModule.hpp"
#include "Platform/Onboarding/X11ShortcutProbe.hpp"

#include <fstream>
#include <sstream>

namespace kestrovane {
namespace {

// A file that cannot be opened gives an empty string, just like an empty file, so a missing
// configuration is not an error.
std::string contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

ShortcutHolderSources ShortcutHolderSources::live(std::shared_ptr<X11HotKeyGrabber> grabber,
                                                  std::filesystem::path configHome) {
    return {
        .ownsCtrlSpace =
            [grabber = std::move(grabber)] {
                const auto key = LinuxKeyMapping::x11Key({49, KeyboardShortcutDescriptor::commandModifier});
                // Without a grabber or an X11 mapping for the key this answers false, and the
                // other sources decide.
                return grabber && key && grabber->isGrabbed(key->keysym, key->modifiers);
            },
        .grabbedElsewhere = isCtrlSpaceGrabbedElsewhere,
        .writtenHolder =
            [configHome = std::move(configHome)] {
                // GIO keeps the desktop's schemas and settings backend once loaded, on the first inspection.
                const auto keybindings = KeybindingsBackendModule::keybindings(KeybindingsBackendModule::live());
                // The reader is null when its module failed to load; the fcitx5 and KDE files are
                // still searched then.
                if (auto holder = keybindings ? keybindings->holder() : std::nullopt) {
                    return holder;
                }
                if (auto holder = KeybindingFiles::fcitx5Holder(contents(configHome / "fcitx5" / "config"))) {
                    return holder;
                }
                return KeybindingFiles::kdeHolder(contents(configHome / "kglobalshortcutsrc"));
            },
    };
}

// The sources are shared so that a background task can hold them on its own, even after this
// lookup is destroyed.
ShortcutHolderLookup::ShortcutHolderLookup(ShortcutHolderSources sources, WorkerPool& pool, MainExecutor& main)
    : sources_(std::make_shared<const ShortcutHolderSources>(std::move(sources))), pool_(pool), main_(main) {}

ShortcutReservation ShortcutHolderLookup::reservation(const ShortcutHolderSources& sources) {
    if (sources.ownsCtrlSpace()) {
        return ShortcutReservation::none;
    }
    const auto grabbed = sources.grabbedElsewhere();
    // The probe has three answers. Only a definite "not grabbed" ends the search here, so a
    // shortcut merely written in settings does not count as held. Without a written holder, a
    // definite grab becomes `system` and an undecided probe `unknown`.
    if (grabbed == false) {
        return ShortcutReservation::none;
    }
    if (const auto holder = sources.writtenHolder()) {
        return *holder;
    }
    return grabbed == true ? ShortcutReservation::system : ShortcutReservation::unknown;
}

void ShortcutHolderLookup::inspect(CancellationToken token, Completion completion) {
    runInBackground<ShortcutReservation>(
        pool_, main_, std::move(token),
        [sources = sources_](const CancellationToken&) { return reservation(*sources); }, std::move(completion));
}

} // namespace kestrovane
