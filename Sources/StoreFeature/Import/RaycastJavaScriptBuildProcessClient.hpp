#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Processes/ProcessExecutor.hpp"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

class StoreFileSystem;

// npm or esbuild is in none of the folders where Node.js tools are installed.
class RaycastJavaScriptToolError final : public std::runtime_error {
public:
    [[nodiscard]] static RaycastJavaScriptToolError missing(const std::string& toolName);

    [[nodiscard]] const std::string& toolName() const { return toolName_; }

private:
    RaycastJavaScriptToolError(std::string toolName, const std::string& message);

    std::string toolName_;
};

// Where Node.js tools are looked for: the system's folders, then Volta and nvm
// below the home folder and fnm below the data folder.
struct RaycastJavaScriptToolPlaces {
    std::vector<std::filesystem::path> systemFolders{"/usr/local/bin", "/usr/bin"};
    std::filesystem::path home{};
    // "$XDG_DATA_HOME", or "~/.local/share" when it is unset or not absolute.
    std::filesystem::path dataHome{};
};

// How long a tool may run and how much it may print before it is stopped.
struct RaycastJavaScriptToolLimits {
    std::chrono::milliseconds installTimeLimit{std::chrono::minutes(10)};
    std::chrono::milliseconds bundleTimeLimit{std::chrono::minutes(2)};
    std::size_t outputLimit = 4 * 1'048'576;
};

// Runs npm and esbuild for an import's build copy. Neither tool is ever taken
// from the package's own "node_modules", so a downloaded package runs none of
// its code while it is built.
struct RaycastJavaScriptBuildProcessClient {
    // npm "ci" (with `usesLockFile`) or "install" in `packageFolder`, without
    // install scripts and development dependencies. Throws `missing`, npm's
    // failure as a RaycastToolError, or the executor's other errors.
    std::function<void(const std::filesystem::path& packageFolder, bool usesLockFile, const CancellationToken& token)>
        installDependencies;
    // Bundles each command's "src/<name>.(tsx|ts|jsx|js)" into
    // "<outputFolder>/<artifact file name>.js", and answers, for each command
    // whose bundle failed, why in one sentence; a command without an entry file
    // inside the package is left out. Failures are logged with the whole command
    // line. Throws `missing` before anything runs, and the executor's other
    // errors (cancellation, a child that cannot start).
    std::function<std::map<std::string, std::string>(
        const std::filesystem::path& packageFolder, const std::filesystem::path& outputFolder,
        const std::set<std::string>& commandNames, const CancellationToken& token)>
        build;

    [[nodiscard]] static RaycastJavaScriptBuildProcessClient live(ProcessExecutor executor,
                                                                  std::shared_ptr<const StoreFileSystem> fileSystem,
                                                                  std::optional<std::string> environmentSearchPath,
                                                                  RaycastJavaScriptToolPlaces places,
                                                                  RaycastJavaScriptToolLimits limits = {});

    // The environment's "PATH" unchanged (even when empty), else the system's folders.
    [[nodiscard]] static std::string baseSearchPath(const std::optional<std::string>& environmentSearchPath);
    // Where `toolName` may be, in the order it is looked for.
    [[nodiscard]] static std::vector<std::filesystem::path> toolCandidates(std::string_view toolName,
                                                                           const RaycastJavaScriptToolPlaces& places,
                                                                           const StoreFileSystem& fileSystem);
    // The first candidate that is an executable file; throws `missing`.
    [[nodiscard]] static std::filesystem::path locateExecutable(std::string_view toolName,
                                                                const RaycastJavaScriptToolPlaces& places,
                                                                const StoreFileSystem& fileSystem);
    // The entry file of `commandName` inside `packageFolder` (links followed); none when there is none.
    [[nodiscard]] static std::optional<std::filesystem::path> entryFile(const std::filesystem::path& packageFolder,
                                                                        std::string_view commandName,
                                                                        const StoreFileSystem& fileSystem);
    // The first entry file candidate of `commandName` that exists but leads out of
    // `packageFolder` (a link), relative to it; none when there is none.
    [[nodiscard]] static std::optional<std::filesystem::path>
    entryFileOutside(const std::filesystem::path& packageFolder, std::string_view commandName,
                     const StoreFileSystem& fileSystem);

    [[nodiscard]] static ProcessLaunch installLaunch(const std::filesystem::path& npm,
                                                     const std::filesystem::path& packageFolder, bool usesLockFile,
                                                     const std::string& baseSearchPath,
                                                     const RaycastJavaScriptToolLimits& limits);
    [[nodiscard]] static ProcessLaunch
    bundleLaunch(const std::filesystem::path& esbuild, const std::filesystem::path& packageFolder,
                 const std::filesystem::path& entryFile, const std::filesystem::path& outputFile,
                 const std::string& baseSearchPath, const RaycastJavaScriptToolLimits& limits);
};

} // namespace kestrovane
