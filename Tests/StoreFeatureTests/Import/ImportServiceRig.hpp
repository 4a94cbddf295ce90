/*
 * Sets up an import service whose surroundings a test controls through plain fields. A test makes
 * package folders, sets the fields it cares about, then calls `service()`, which copies some
 * fields at once and reaches others through the rig when the service runs. The folders lie in the
 * base rig's temporary folder, and the services made from one rig share its metadata cache and its
 * list of ended sessions. The rig must outlive its services and must not move, since they hold
 * pointers into it.
 */
#pragma once

#include "KestrovaneShared/Text/Uuid.hpp"
#include "StoreFeature/Analysis/RaycastCommandSourceAnalyzer.hpp"
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"
#include "StoreFeature/Import/RaycastImportFileSystem.hpp"
#include "StoreFeatureTests/Import/ImportTestRig.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kestrovane::test {

// A command that copies "hello" to the clipboard.
inline constexpr const char* copyCommandSource = R"(import { Clipboard } from "@raycast/api";
export default async function Command() { await Clipboard.copy("hello"); })";

// The import service over an ImportTestRig, importing local fixture folders,
// and repositories git fetches from `endpoints` when `git` is set: any network
// request fails the test. JavaScript is built only when a process client is
// set; ended sessions are recorded.
struct ImportServiceRig {
    // Stays first: the analyzer and the host script path below are initialised from it, and
    // members are initialised in the order they are declared.
    ImportTestRig base;
    RaycastImportProcessClient git{};
    RaycastImportEndpoints endpoints{};
    // Owned by the rig. The service gets a shared pointer without an owner, which does not keep
    // the analyzer alive.
    RaycastCommandSourceAnalyzer analyzer{base.clock};
    std::shared_ptr<RaycastImportMetadataCache> metadataCache = std::make_shared<RaycastImportMetadataCache>();
    std::optional<RaycastJavaScriptBuildProcessClient> process;
    // Read each time the service asks for it, so a test can change or clear it even after the
    // service is made.
    std::optional<std::filesystem::path> hostScript = base.temporary.path() / "resources" / "host.cjs";
    // Entries read "importID::commandName", in the order the sessions were ended.
    std::vector<std::string> endedSessions;

    // Puts a file at the host script path, so that a test about a missing script has to remove the
    // file or clear the field.
    ImportServiceRig() { writeFile(*hostScript, "// host\n"); }

    [[nodiscard]] std::filesystem::path importsRoot() const { return base.directories.root / "raycast-imports"; }

    // A package folder named `name` with `manifest` as its "package.json" and the files given.
    std::filesystem::path package(const std::string& name, const std::string& manifest,
                                  const std::map<std::string, std::string>& files = {}) {
        // The folder is not cleared first: a second call with the same name writes over the files
        // it names and leaves the others, which suits a test of an updated package.
        const auto folder = base.temporary.path() / "extensions" / name;
        writeFile(folder / "package.json", manifest);
        for (const auto& [path, contents] : files) {
            writeFile(folder / path, contents);
        }
        return folder;
    }

    // A copy of the fixture package folder, so an import never touches the fixture.
    std::filesystem::path copiedPackage(const std::filesystem::path& fixture) {
        // The copy takes the last part of the fixture's path as its name, so the path must not end
        // in a slash. Only the parent is created here, as the recursive copy makes the folder
        // itself. Copying the same fixture twice throws, because existing files are not
        // overwritten.
        const auto folder = base.temporary.path() / "extensions" / fixture.filename();
        std::filesystem::create_directories(folder.parent_path());
        std::filesystem::copy(fixture, folder, std::filesystem::copy_options::recursive);
        return folder;
    }

    // Writes the preferences of the services made after it is set.
    std::shared_ptr<KeptFileWriter> settingsWriter = makeExtensionSettingsWriter();

    // Each call makes a new service from the fields as they are now. A later change to `git`,
    // `endpoints`, `process` or `settingsWriter` reaches only services made after it.
    RaycastExtensionImportService service() {
        auto files = RaycastJavaScriptArtifactFileClient::live(base.fileSystem);
        // Moves the builder's temporary files into the rig's folder, away from the place the live
        // client would use.
        files.temporaryDirectory = [this] { return base.temporary.path() / "tmp"; };
        // Both runtime providers answer with nothing, so a runtime seen in a test does not come
        // from native coverage or from a provider for single commands.
        return RaycastExtensionImportService({
            .directories = base.directories,
            .nativeRuntimeAnnotations = {.coverageProvider = [](const std::string&, const std::set<std::string>&)
                                             -> std::optional<ExtensionRuntimeCoverage> { return std::nullopt; },
                                         .importedCommandRuntimeProvider = [](const StoreInstalledExtension&,
                                                                              const StoreExtensionCommand&)
                                             -> std::optional<ExtensionRuntimeDescriptor> { return std::nullopt; }},
            .sourceResolver = std::make_shared<RaycastImportSourceResolver>(
                base.resolver({.boundedData =
                                   [](const HTTPRequest& request, std::int64_t, const CancellationToken&,
                                      HTTPDataClient::Completion completion) {
                                       // The completion is still called, with an error, so that
                                       // the import can end and the test fails with the address
                                       // instead of waiting for an answer.
                                       ADD_FAILURE() << "unexpected request " << request.url;
                                       completion(HTTPDataError(HTTPDataError::Kind::other));
                                   }},
                              git, endpoints)),
            .sourceCache = std::make_shared<RaycastImportSourceCache>(base.cache()),
            .importTransaction = {.importsRoot = importsRoot(),
                                  .fileSystem = RaycastImportFileSystem::live(base.fileSystem),
                                  .makeTransactionID = [] { return makeUuidString(); }},
            .javaScriptArtifactBuilder = {.process = process,
                                          .files = std::move(files),
                                          .makeBuildID = [] { return makeUuidString(); }},
            .fileSystem = base.fileSystem,
            .sourceBundleLoader = std::make_shared<RaycastSourceBundleLoader>(base.fileSystem),
            .commandSourceAnalyzer =
                std::shared_ptr<const RaycastCommandSourceAnalyzer>(std::shared_ptr<void>(), &analyzer),
            .metadataCache = metadataCache,
            .clock = &base.clock,
            .hostScript = [this] { return hostScript; },
            .cancelJavaScriptSession =
                [this](const std::string& importID, const std::string& commandName) {
                    endedSessions.push_back(importID + "::" + commandName);
                },
            .settingsWriter = settingsWriter,
        });
    }
};

} // namespace kestrovane::test
