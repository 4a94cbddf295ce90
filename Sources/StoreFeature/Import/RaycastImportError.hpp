#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace kestrovane {

// A failure the import itself detects while it finds, fetches and reads a
// source. The sentence is what the user reads, unchanged by every layer above.
class RaycastImportError final : public std::exception {
public:
    enum class Kind {
        unsupportedURL,
        invalidStoreURL,
        missingPackageJSON,
        invalidManifest,
        githubAPI,
        emptyInput,
        unsafeBuildFolder,
        importInProgress,
        noExtension,
        unreachableHost,
        missingFolder,
        severalExtensions,
        overLimit,
        diskFull
    };

    // One of the extensions a folder holds: its title, and its folder below the one given.
    struct FoundExtension {
        std::string title;
        std::string folder;
    };

    // The import input, trimmed, that names nothing importable.
    [[nodiscard]] static RaycastImportError unsupportedURL(std::string input);
    // A store page address without author and extension.
    [[nodiscard]] static RaycastImportError invalidStoreURL(std::string input);
    // The folder searched for "package.json".
    [[nodiscard]] static RaycastImportError missingPackageJSON(std::string folder);
    // The manifest (or staged record) file that does not read as one.
    [[nodiscard]] static RaycastImportError invalidManifest(std::string path);
    // The same, followed by what is wrong with it: `problem` is one sentence naming
    // the field ("command \"search\": \"description\" is missing.").
    [[nodiscard]] static RaycastImportError invalidManifest(std::string path, const std::string& problem);
    // A folder that holds more than one extension, each in a folder of its own, in the
    // order they are named; the folder given is the payload.
    [[nodiscard]] static RaycastImportError severalExtensions(std::string folder,
                                                              const std::vector<FoundExtension>& extensions);
    // A manifest of `size` bytes, past RaycastImportLimits::manifestBytes.
    [[nodiscard]] static RaycastImportError manifestTooLarge(std::string path, std::uintmax_t size);
    // A manifest declaring `count` commands, past RaycastImportLimits::commands.
    [[nodiscard]] static RaycastImportError tooManyCommands(std::string path, std::size_t count);
    // A source file of `size` bytes, past RaycastImportLimits::sourceFileBytes.
    [[nodiscard]] static RaycastImportError sourceFileTooLarge(std::string path, std::uintmax_t size);
    // No space was left on the disk that holds `folder` (empty when it is not known).
    [[nodiscard]] static RaycastImportError diskFull(std::string folder);
    // A local path, as the user gave it, where no folder is.
    [[nodiscard]] static RaycastImportError missingFolder(std::string path);
    // What GitHub's contents interface answered.
    [[nodiscard]] static RaycastImportError githubAPI(std::string answer);
    [[nodiscard]] static RaycastImportError emptyInput();
    // The shared folder of build copies that is not a private folder of the user's.
    [[nodiscard]] static RaycastImportError unsafeBuildFolder(std::string folder);
    // Another process holds the whole-import lock.
    [[nodiscard]] static RaycastImportError importInProgress();
    // A store or GitHub address, as the user gave it, where there is no extension.
    [[nodiscard]] static RaycastImportError noExtension(std::string address);
    // A web host that could not be reached at all.
    [[nodiscard]] static RaycastImportError unreachableHost(std::string host);

    [[nodiscard]] Kind kind() const noexcept { return kind_; }
    // The text the case carries; empty for emptyInput.
    [[nodiscard]] const std::string& payload() const noexcept { return payload_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    RaycastImportError(Kind kind, std::string payload, std::string message);

    Kind kind_;
    std::string payload_;
    std::string message_;
};

// The swap of an import folder failed and its backup could not be moved back.
class RaycastImportTransactionError final : public std::exception {
public:
    [[nodiscard]] static RaycastImportTransactionError rollbackFailed(std::string importID, std::string backupPath,
                                                                      std::string underlying);

    [[nodiscard]] const std::string& importID() const noexcept { return importID_; }
    [[nodiscard]] const std::string& backupPath() const noexcept { return backupPath_; }
    [[nodiscard]] const std::string& underlying() const noexcept { return underlying_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    RaycastImportTransactionError(std::string importID, std::string backupPath, std::string underlying);

    std::string importID_;
    std::string backupPath_;
    std::string underlying_;
    std::string message_;
};

} // namespace kestrovane
