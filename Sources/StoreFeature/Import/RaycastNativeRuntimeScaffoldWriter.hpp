#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kestrovane {

struct StoreExtensionCommand;
struct StoreInstalledExtension;

// Writes "NativeRuntimeScaffold.cpp" into an import folder: a C++ runtime
// class for the imported extension with one branch per command, recording what
// the analysis learned and answering placeholders, as the starting point of a
// native port. Nothing compiles or reads it back.
namespace RaycastNativeRuntimeScaffoldWriter {

// Throws std::system_error when the file cannot be written.
void write(const StoreInstalledExtension& extension, const std::filesystem::path& folder);

[[nodiscard]] std::string text(const StoreInstalledExtension& extension);
// "github-pull-requests" gives "GithubPullRequests", "2fa" gives "Raycast2fa".
[[nodiscard]] std::string typeNamePrefix(std::string_view packageName);
// "query (text, required), limit (dropdown, optional)", or "none".
[[nodiscard]] std::string argumentSummary(const StoreExtensionCommand& command);
[[nodiscard]] std::string surfaceSymbolName(const StoreExtensionCommand& command);
// The text inside a C++ string literal.
[[nodiscard]] std::string escaped(std::string_view value);
// The text on one comment line: line breaks become spaces, so that a value
// cannot end the comment and put code into the file.
[[nodiscard]] std::string commentValue(std::string_view value);
[[nodiscard]] std::string commandsBranch(const StoreExtensionCommand& command);
[[nodiscard]] std::string runBranch(const StoreExtensionCommand& command);

} // namespace RaycastNativeRuntimeScaffoldWriter
} // namespace kestrovane
