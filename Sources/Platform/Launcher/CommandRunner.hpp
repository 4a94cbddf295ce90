#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneShared/Processes/ProcessExecutor.hpp"
#include "LauncherFeature/Interaction/LauncherCommandExecutionCoordinator.hpp"
#include "Platform/Workspace/OpenerWatch.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class DesktopPasteboard;
class DesktopWorkspace;
class MainExecutor;
class WorkerPool;

// The live executor of the command actions that touch the desktop: applications,
// files, addresses, processes, the terminal, previews, the file manager, the trash
// and the clipboard, and the system commands it carries out itself. It answers with
// a message or fails with a user-readable error; actions it does not own answer
// nothing. Blocking steps run on the worker pool; the completion and every
// clipboard write happen on the main thread.
struct CommandRunner {
    using Run = std::function<void(const CommandAction&, const CancellationToken&,
                                   LauncherCommandExecutionCoordinator::MessageCompletion)>;

    DesktopWorkspace& workspace;
    DesktopPasteboard& pasteboard;
    // Moves an item to the trash or throws with the reason.
    std::function<void(const std::string& path)> moveToTrash;
    // Empties the user's trash or throws naming what stayed.
    std::function<void()> emptyTrash;
    // The image file as PNG data; nothing when it is not an image. Any thread.
    std::function<std::optional<std::vector<std::uint8_t>>(const std::string& path)> imagePNG;
    ProcessExecutor processes;
    MainExecutor& main;
    WorkerPool& pool;
    // Openers (xdg-open) failing while the run waits fail the run; failing later,
    // they are told as late failures.
    OpenerWatch openers;

    void run(const CommandAction& action, const CancellationToken& token,
             LauncherCommandExecutionCoordinator::MessageCompletion completion) const;

    // Emptying the trash, and the failure of a command this desktop cannot run;
    // other named intents are not the runner's.
    void runSystemCommand(const CommandSemanticIntent& intent, const CancellationToken& token,
                          LauncherCommandExecutionCoordinator::MessageCompletion completion) const;

    // The run closure the execution coordinator calls for every routed action; it
    // keeps its own copy of the runner.
    [[nodiscard]] Run live() const;
};

} // namespace kestrovane
