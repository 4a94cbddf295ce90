#pragma once

#include "ClipboardFeature/ClipboardCapture.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

struct DesktopApplication;
struct XdgEnvironment;

// Finds the desktop entry of a window's application, as the clipboard credits
// copies: by `StartupWMClass`, then by desktop-file id, then by the program the
// entry runs against the process's executable.
class ClipboardSourceApplicationMatcher {
public:
    struct Candidate {
        ClipboardSourceApplication application;
        std::optional<std::string> startupWMClass;
        // The canonical path of the program `Exec` runs, when it resolves.
        std::optional<std::string> programPath;
    };

    explicit ClipboardSourceApplicationMatcher(std::vector<Candidate> candidates);
    // The environment's applications as they are now.
    [[nodiscard]] static ClipboardSourceApplicationMatcher scan(const XdgEnvironment& environment);

    // `windowClasses` are WM_CLASS's instance and class; `executablePath` is the
    // process's /proc/<pid>/exe target.
    [[nodiscard]] std::optional<ClipboardSourceApplication>
    match(const std::vector<std::string>& windowClasses, const std::optional<std::string>& executablePath) const;

private:
    std::vector<Candidate> candidates_;
};

} // namespace kestrovane
