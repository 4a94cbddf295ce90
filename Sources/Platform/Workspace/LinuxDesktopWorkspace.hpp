#pragma once

#include "Platform/Workspace/DesktopWorkspace.hpp"

#include <memory>

namespace kestrovane {

class DetachedProgramEnds;

// The live workspace: desktop entries launched detached, xdg-open for files and
// addresses (watched for a failing exit), org.freedesktop.FileManager1 to reveal, the GNOME previewer over
// D-Bus, the user's terminal, and EWMH to raise windows on X11. What went wrong in
// detail (a bus error, an opener's exit status) goes to the log; the user reads a sentence.
class LinuxDesktopWorkspace final : public DesktopWorkspace {
public:
    // `busAddress` names a private D-Bus for tests; the session bus otherwise.
    explicit LinuxDesktopWorkspace(std::optional<std::string> busAddress = std::nullopt);
    ~LinuxDesktopWorkspace() override;

    StartedOpener open(const std::string& target) override;
    void launchApplication(const std::string& desktopEntryPath, const std::vector<std::string>& targets) override;
    [[nodiscard]] std::optional<std::string> applicationPath(const std::string& applicationID) override;
    bool activateRunningApplication(const std::string& applicationID) override;
    StartedOpener reveal(const std::string& path) override;
    StartedOpener preview(const std::string& path) override;
    void openTerminal(const std::string& commandLine, const std::optional<std::string>& workingDirectory) override;

private:
    struct Bus;
    std::unique_ptr<Bus> bus_;
    // Outlives the openers it started, as the workspace lives as long as the program.
    std::unique_ptr<DetachedProgramEnds> openerEnds_;
};

} // namespace kestrovane
