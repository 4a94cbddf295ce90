#pragma once

#include "ClipboardFeature/ClipboardCapture.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

struct DesktopApplication;
struct XdgEnvironment;

// Finds the desktop entry of a window's application, as the clipboard credits
// copies: by the window's GTK application id, then by `StartupWMClass`, then by
// desktop-file id, then by the program the entry runs against the process's
// executable. The entry found carries the program's other entries, so that an
// ignore rule naming any of them applies.
class ClipboardSourceApplicationMatcher {
public:
    struct Candidate {
        ClipboardSourceApplication application;
        std::optional<std::string> startupWMClass;
        // The canonical path of the program `Exec` runs, when it resolves.
        std::optional<std::string> programPath;
    };

    // What the window says of itself.
    struct Window {
        // _GTK_APPLICATION_ID ("org.xfce.mousepad"), set by GTK applications.
        std::optional<std::string> gtkApplicationID;
        // WM_CLASS's instance and class.
        std::vector<std::string> classes;
        // The process's /proc/<pid>/exe target.
        std::optional<std::string> executablePath;
    };

    explicit ClipboardSourceApplicationMatcher(std::vector<Candidate> candidates);
    // The environment's applications as they are now.
    [[nodiscard]] static ClipboardSourceApplicationMatcher scan(const XdgEnvironment& environment);

    [[nodiscard]] std::optional<ClipboardSourceApplication> match(const Window& window) const;

private:
    [[nodiscard]] const Candidate* matchingCandidate(const Window& window) const;

    std::vector<Candidate> candidates_;
};

} // namespace kestrovane
