#pragma once

#include "KestrovaneShared/Callables/OnceCallable.hpp"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrovane {

// Why the desktop could not do what was asked; what() is the sentence the user reads.
class DesktopWorkspaceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An opener the workspace started for a file, folder or address.
struct StartedOpener {
    // The sentence saying why the opener failed, nothing when it did not or still
    // ran when its watch ended.
    using Ended = OnceCallable<void(std::optional<std::string> failure)>;

    // Hands `ended` the opener's end once it is known, on a thread of the
    // workspace's own (or at once on the calling thread). Call once.
    std::function<void(Ended ended)> whenEnded;

    // The desktop did the work itself and answered that it did.
    [[nodiscard]] static StartedOpener done() {
        return {[](Ended ended) { ended(std::nullopt); }};
    }
};

// The desktop's launch, open, reveal and preview services as the command runner
// and the launcher's platform actions use them. Applications are named by their
// desktop-file id and found through their desktop entries. The calls block only
// briefly and may be made from any thread.
class DesktopWorkspace {
public:
    virtual ~DesktopWorkspace() = default;

    // Opens a file, folder or address with the user's default handler. Throws
    // DesktopWorkspaceError when no opener could start for it.
    virtual StartedOpener open(const std::string& target) = 0;
    // Starts the application of the desktop entry at `desktopEntryPath`, handing it
    // `targets` (files or addresses). Throws DesktopWorkspaceError.
    virtual void launchApplication(const std::string& desktopEntryPath, const std::vector<std::string>& targets) = 0;
    // The desktop entry of the installed application with this id ("org.gnome.Maps"
    // or "org.gnome.Maps.desktop"); nothing when none is installed.
    [[nodiscard]] virtual std::optional<std::string> applicationPath(const std::string& applicationID) = 0;
    // Brings a window of the running application to the front; false when none runs.
    virtual bool activateRunningApplication(const std::string& applicationID) = 0;
    // Shows the item selected in the file manager, or else opens its folder; the
    // opener says why the folder did not open. Throws DesktopWorkspaceError when
    // neither could start.
    virtual StartedOpener reveal(const std::string& path) = 0;
    // Previews the file with the desktop's previewer when one answers, or else opens
    // it; the opener says why it did not open. Throws DesktopWorkspaceError when
    // neither could start.
    virtual StartedOpener preview(const std::string& path) = 0;
    // Runs a shell command line in the user's terminal. Throws DesktopWorkspaceError.
    virtual void openTerminal(const std::string& commandLine, const std::optional<std::string>& workingDirectory) = 0;
};

} // namespace kestrovane
