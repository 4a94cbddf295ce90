#pragma once

#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "StoreFeature/Import/RaycastJavaScriptBuildProcessClient.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace kestrovane {

class StoreFileSystem;

// The file work of a JavaScript build, each operation under the store file
// system's lock.
struct RaycastJavaScriptArtifactFileClient {
    std::function<bool(const std::filesystem::path&)> itemExists;
    // With missing parents, private to the user; an existing folder is fine.
    std::function<void(const std::filesystem::path&)> createDirectory;
    // A real folder owned by the user, closed to group and others.
    std::function<bool(const std::filesystem::path&)> isPrivateDirectory;
    // The destination must not exist.
    std::function<void(const std::filesystem::path& source, const std::filesystem::path& destination)> copyItem;
    std::function<void(const std::filesystem::path&)> removeItem;
    std::function<std::filesystem::path()> temporaryDirectory;
    // The whole file, read outside the lock; none when it cannot be read.
    std::function<std::optional<std::string>(const std::filesystem::path&)> readFile;

    [[nodiscard]] static RaycastJavaScriptArtifactFileClient live(std::shared_ptr<const StoreFileSystem> fileSystem);
};

struct PreparedRaycastJavaScriptArtifacts {
    // The build's own folder, removed once the import is over.
    std::filesystem::path rootDirectory{};
    // The bundles, one "<artifact file name>.js" per compiled command, and "assets".
    std::filesystem::path buildDirectory{};
    std::set<std::string> compiledCommandIDs{};
    // Why commands cannot run from their bundle: it failed to build, or it uses
    // what the host names as unavailable. One sentence each.
    std::map<std::string, std::string> blockedCommands{};
};

// Compiles an extension's commands in a build folder of its own under
// "<temporary folder>/KestrovaneStoreBuilds", from a copy of the package:
// the package folder itself is never changed.
struct RaycastJavaScriptArtifactBuilder {
    static constexpr std::string_view buildsFolderName = "KestrovaneStoreBuilds";

    // None builds no JavaScript.
    std::optional<RaycastJavaScriptBuildProcessClient> process;
    RaycastJavaScriptArtifactFileClient files;
    std::function<std::string()> makeBuildID;

    // None when there is no process client or no command. Otherwise copies the
    // package to "<build>/source", installs its dependencies unless it ships
    // "node_modules" or needs none, bundles every command into "<build>/output"
    // with the package's "assets", and answers which commands compiled and why
    // others cannot run from their bundle. On a failure the build folder is
    // removed and the error thrown.
    [[nodiscard]] std::optional<PreparedRaycastJavaScriptArtifacts> prepare(const std::filesystem::path& packageFolder,
                                                                            const std::set<std::string>& commandNames,
                                                                            const CancellationToken& token) const;

    // Puts the bundles at "runtime/build" of `stagingFolder` (replacing any
    // carried over) and installs the host script found by `hostScript`.
    static void landArtifacts(const PreparedRaycastJavaScriptArtifacts& artifacts,
                              const std::filesystem::path& stagingFolder,
                              const std::function<std::optional<std::filesystem::path>()>& hostScript,
                              const StoreFileSystem& fileSystem);
    // "host/host.cjs" in `runtimeFolder`, replaced by the application's copy;
    // throws GenericJSRuntimeError artifactMissing when there is none.
    static void installJavaScriptHost(const std::filesystem::path& runtimeFolder,
                                      const std::function<std::optional<std::filesystem::path>()>& hostScript,
                                      const StoreFileSystem& fileSystem);

private:
    // Answers why each command whose bundle failed has none.
    [[nodiscard]] std::map<std::string, std::string> build(const std::filesystem::path& packageFolder,
                                                           const std::filesystem::path& buildFolder,
                                                           const std::set<std::string>& commandNames,
                                                           const CancellationToken& token) const;
    void installDependencies(const std::filesystem::path& sourceFolder, const CancellationToken& token) const;
};

} // namespace kestrovane
