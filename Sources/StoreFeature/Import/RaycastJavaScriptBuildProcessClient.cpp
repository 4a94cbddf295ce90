/*
 * Finds npm and esbuild on this machine and runs them to install a package's dependencies and to
 * bundle its commands. live ties the parts together: it looks up the tool, has installLaunch or
 * bundleLaunch describe the process, and hands that to the executor. A failed install ends the
 * import's build, whereas a failed bundle is noted for its command and the loop moves on. The
 * lookups and launch descriptions are static functions that run no process themselves.
 */
#include "StoreFeature/Import/RaycastJavaScriptBuildProcessClient.hpp"

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Processes/CommandRunnerError.hpp"
#include "KestrovaneShared/Processes/ProcessExecutorError.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastToolFailure.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeClient.hpp"
#include "StoreFeature/JavaScript/NodeExecutableLookup.hpp"
#include "StoreFeature/StoreFileSystem.hpp"

#include <array>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

const Logger storeImportLogger{"store-import"};

// The order is the priority: with both "search.tsx" and "search.js" present, the first is bundled.
constexpr std::array<std::string_view, 4> entryExtensions{"tsx", "ts", "jsx", "js"};

// Left to the JavaScript host at run time, never bundled: it provides the API and React
// (so a command and the renderer share one React) and says @raycast/utils is missing. A
// package's own react-dom is bundled, over the host's React.
constexpr std::array<std::string_view, 5> hostProvidedModules{"@raycast/api", "@raycast/utils", "react",
                                                              "react/jsx-runtime", "react/jsx-dev-runtime"};

// Every entry of a folder of Node.js versions, newest first; none when the
// folder is missing or unreadable.
std::vector<fs::path> installations(const fs::path& folder, const StoreFileSystem& fileSystem) {
    // A version manager that is not installed is the normal case, so a failed listing just adds no
    // candidates.
    try {
        return newestNodeInstallationsFirst(fileSystem.contentsOfDirectory(folder, {.skipsHiddenFiles = true}));
    } catch (const std::exception&) {
        return {};
    }
}

// "/usr/bin/env PATH=<tool folder>:<base> <tool> ...", started in the package folder.
ProcessLaunch toolLaunch(const fs::path& tool, const fs::path& packageFolder, const std::string& baseSearchPath) {
    // Putting the tool's folder first in PATH lets a script such as npm find the node installed
    // beside it. For "/opt/x/bin/npm" the argument starts with "PATH=/opt/x/bin:". The subcommand
    // and options are appended by the callers, after the tool's path.
    return ProcessLaunch{.executable = "/usr/bin/env",
                         .arguments = {"PATH=" + tool.parent_path().string() + ":" + baseSearchPath, tool.string()},
                         .workingDirectory = packageFolder.string(),
                         .displayName = tool.filename().string()};
}

// A bundle that ran too long or printed too much fails that command only;
// cancellation and an esbuild that cannot start end the build.
bool isBundleFailure(const ProcessExecutorError& error) {
    // Any other kind is thrown on by the build loop, since it would hit the remaining commands as
    // well.
    return error.kind() == ProcessExecutorError::Kind::timedOut ||
           error.kind() == ProcessExecutorError::Kind::outputLimitExceeded;
}

// "src/<name>.tsx", ".ts", ".jsx", ".js" in the package folder, in the order they are tried.
std::vector<fs::path> entryCandidates(const fs::path& packageFolder, std::string_view commandName) {
    // Only composes paths; whether they exist, and where links lead, is for the callers to check.
    std::vector<fs::path> candidates;
    for (const auto extension : entryExtensions) {
        candidates.push_back(packageFolder / "src" / (std::string(commandName) + "." + std::string(extension)));
    }
    return candidates;
}

void logFailure(const std::string& what, const std::exception& error) {
    storeImportLogger.error(what + " failed: " + error.what());
}

} // namespace

// Keeps the tool's name apart from the message, so a handler need not pick it out of the text.
RaycastJavaScriptToolError::RaycastJavaScriptToolError(std::string toolName, const std::string& message)
    : std::runtime_error(message), toolName_(std::move(toolName)) {}

RaycastJavaScriptToolError RaycastJavaScriptToolError::missing(const std::string& toolName) {
    return {toolName,
            "Could not find " + toolName + ". Install Node.js and the extension dependencies, then retry the import."};
}

// Only an absent value gets the default; a search path that is set but empty is used as it is.
std::string
RaycastJavaScriptBuildProcessClient::baseSearchPath(const std::optional<std::string>& environmentSearchPath) {
    return environmentSearchPath.value_or("/usr/bin:/bin:/usr/sbin:/sbin");
}

// Lists where a tool might be, in order of preference: the system folders, then Volta, nvm and
// fnm. The paths are not tested here.
std::vector<fs::path> RaycastJavaScriptBuildProcessClient::toolCandidates(std::string_view toolName,
                                                                          const RaycastJavaScriptToolPlaces& places,
                                                                          const StoreFileSystem& fileSystem) {
    std::vector<fs::path> candidates;
    for (const auto& folder : places.systemFolders) {
        candidates.push_back(folder / toolName);
    }
    candidates.push_back(places.home / ".volta" / "bin" / toolName);
    // nvm keeps one folder per version with the tools in its "bin", so each version adds a
    // candidate such as "<version>/bin/npm", newest first.
    for (const auto& version : installations(places.home / ".nvm" / "versions" / "node", fileSystem)) {
        candidates.push_back(version / "bin" / toolName);
    }
    // fnm puts an extra "installation" folder between the version and its "bin".
    for (const auto& version : installations(places.dataHome / "fnm" / "node-versions", fileSystem)) {
        candidates.push_back(version / "installation" / "bin" / toolName);
    }
    return candidates;
}

// The first candidate that is executable wins, so a system-wide tool is preferred to a newer one
// from a version manager.
fs::path RaycastJavaScriptBuildProcessClient::locateExecutable(std::string_view toolName,
                                                               const RaycastJavaScriptToolPlaces& places,
                                                               const StoreFileSystem& fileSystem) {
    for (const auto& candidate : toolCandidates(toolName, places, fileSystem)) {
        if (fileSystem.isExecutableFile(candidate)) {
            return candidate;
        }
    }
    // Reached only when every candidate has failed the test.
    throw RaycastJavaScriptToolError::missing(std::string(toolName));
}

// Finds the file a command is bundled from. A candidate whose links lead out of the package, or
// that is a folder, is passed over and the next extension is tried.
std::optional<fs::path> RaycastJavaScriptBuildProcessClient::entryFile(const fs::path& packageFolder,
                                                                       std::string_view commandName,
                                                                       const StoreFileSystem& fileSystem) {
    for (const auto& candidate : entryCandidates(packageFolder, commandName)) {
        if (isWithinFollowingLinks(candidate, packageFolder) && fileSystem.fileExists(candidate) &&
            !fileSystem.directoryExists(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// The counterpart of entryFile: finds an existing candidate that leads outside the package, so the
// caller can name it. The answer is relative to the package, such as "src/search.tsx", and not the
// place the link leads to.
std::optional<fs::path> RaycastJavaScriptBuildProcessClient::entryFileOutside(const fs::path& packageFolder,
                                                                              std::string_view commandName,
                                                                              const StoreFileSystem& fileSystem) {
    for (const auto& candidate : entryCandidates(packageFolder, commandName)) {
        if (fileSystem.fileExists(candidate) && !isWithinFollowingLinks(candidate, packageFolder)) {
            return candidate.lexically_relative(packageFolder);
        }
    }
    return std::nullopt;
}

ProcessLaunch RaycastJavaScriptBuildProcessClient::installLaunch(const fs::path& npm, const fs::path& packageFolder,
                                                                 bool usesLockFile, const std::string& baseSearchPath,
                                                                 const RaycastJavaScriptToolLimits& limits) {
    auto launch = toolLaunch(npm, packageFolder, baseSearchPath);
    // "--ignore-scripts" keeps npm from running the install scripts of the package and its
    // dependencies, and "--omit=dev" leaves out development packages, so tools listed only there
    // are not installed.
    launch.arguments.insert(launch.arguments.end(),
                            {usesLockFile ? "ci" : "install", "--ignore-scripts", "--omit=dev"});
    launch.timeLimit = limits.installTimeLimit;
    launch.outputLimit = limits.outputLimit;
    return launch;
}

ProcessLaunch RaycastJavaScriptBuildProcessClient::bundleLaunch(const fs::path& esbuild, const fs::path& packageFolder,
                                                                const fs::path& entryFile, const fs::path& outputFile,
                                                                const std::string& baseSearchPath,
                                                                const RaycastJavaScriptToolLimits& limits) {
    auto launch = toolLaunch(esbuild, packageFolder, baseSearchPath);
    // The bundle is one CommonJS file for Node.js. With "--jsx=automatic" esbuild adds imports of
    // "react/jsx-runtime" itself, which is why the host-provided list names that module as well as
    // "react".
    launch.arguments.insert(launch.arguments.end(), {entryFile.string(), "--bundle", "--platform=node", "--format=cjs",
                                                     "--target=node18", "--jsx=automatic"});
    // Each of these stays a require call in the bundle, to be answered when the command runs.
    for (const auto module : hostProvidedModules) {
        launch.arguments.push_back("--external:" + std::string(module));
    }
    launch.arguments.push_back("--outfile=" + outputFile.string());
    launch.timeLimit = limits.bundleTimeLimit;
    launch.outputLimit = limits.outputLimit;
    return launch;
}

// Both operations capture their settings by value, so the client does not depend on the arguments
// it was made from. Tools are looked up on every call, so one installed after the client was made
// is still found.
RaycastJavaScriptBuildProcessClient
RaycastJavaScriptBuildProcessClient::live(ProcessExecutor executor, std::shared_ptr<const StoreFileSystem> fileSystem,
                                          std::optional<std::string> environmentSearchPath,
                                          RaycastJavaScriptToolPlaces places, RaycastJavaScriptToolLimits limits) {
    const auto base = baseSearchPath(environmentSearchPath);
    return {
        .installDependencies =
            [executor, fileSystem, base, places, limits](const fs::path& packageFolder, bool usesLockFile,
                                                         const CancellationToken& token) {
                // Stands outside the try block, so a missing npm reaches the caller as its own
                // error with the advice to install Node.js.
                const auto npm = locateExecutable("npm", places, *fileSystem);
                try {
                    [[maybe_unused]] const auto output =
                        executor.run(installLaunch(npm, packageFolder, usesLockFile, base, limits), token);
                } catch (const CommandRunnerError& error) {
                    // Only a process that ran and failed has output to explain; every other runner
                    // error is passed on unchanged.
                    const auto* failed = std::get_if<CommandRunnerError::ProcessFailed>(&error.details());
                    if (failed == nullptr) {
                        throw;
                    }
                    logFailure("Installing the dependencies", error);
                    throw RaycastToolFailure::npmError(failed->output);
                }
            },
        .build =
            [executor, fileSystem, base, places, limits](const fs::path& packageFolder, const fs::path& outputFolder,
                                                         const std::set<std::string>& commandNames,
                                                         const CancellationToken& token) {
                // Looked up once for all commands and before the loop: without esbuild the build
                // ends here instead of failing command by command.
                const auto esbuild = locateExecutable("esbuild", places, *fileSystem);
                std::map<std::string, std::string> failures;
                for (const auto& name : commandNames) {
                    const auto entry = entryFile(packageFolder, name, *fileSystem);
                    // A command without a usable entry file is logged and skipped. It gets no
                    // bundle and no entry in the failures, so the caller sees it only as not
                    // compiled.
                    if (!entry) {
                        storeImportLogger.info("No entry file for the command \"" + name + "\" in its package");
                        continue;
                    }
                    const auto output = outputFolder / (GenericJSRuntimeClient::artifactFileName(name) + ".js");
                    // Failure sentences name "src/search.tsx" instead of a long path inside the
                    // temporary build folder.
                    const auto relativeEntry = entry->lexically_relative(packageFolder).string();
                    try {
                        [[maybe_unused]] const auto printed =
                            executor.run(bundleLaunch(esbuild, packageFolder, *entry, output, base, limits), token);
                    } catch (const CommandRunnerError& error) {
                        logFailure("Bundling the command \"" + name + "\"", error);
                        const auto* failed = std::get_if<CommandRunnerError::ProcessFailed>(&error.details());
                        // The tool's own output explains most when the process failed; a runner
                        // error of another kind has none, so its message is used.
                        failures[name] =
                            RaycastToolFailure::esbuildSentence(relativeEntry, failed ? failed->output : error.what());
                    } catch (const ProcessExecutorError& error) {
                        // Rethrowing leaves the loop, so the remaining commands are not tried and
                        // the failures gathered so far are dropped.
                        if (!isBundleFailure(error)) {
                            throw;
                        }
                        logFailure("Bundling the command \"" + name + "\"", error);
                        failures[name] = RaycastToolFailure::esbuildSentence(relativeEntry, error.what());
                    }
                }
                // An empty map means that no bundling failed, not that every command has a bundle.
                return failures;
            },
    };
}

} // namespace kestrovane
