#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// What the desktop knows of a target handed to its opener: enough to say in the
// user's words why it did not open.
struct OpenedTarget {
    enum class Kind { file, folder, address };

    Kind kind = Kind::file;
    // The path or address as it was handed over.
    std::string text;
    // For files, the type's description ("plain text document"), empty when the type
    // is unknown; for addresses, the scheme ("https"); empty for folders.
    std::string type;
    // The name of the application the desktop's opener takes for it, when one is installed.
    std::optional<std::string> handler;

    bool operator==(const OpenedTarget&) const = default;

    // Reads the shared MIME database and the default applications. Any thread. A
    // "file:" address is described as the file it names.
    [[nodiscard]] static OpenedTarget describing(const std::string& target);
    // The file a path or a "file:" address names; nothing for other addresses.
    [[nodiscard]] static std::optional<std::string> localPath(const std::string& target);
};

// Sentences for an opener (xdg-open) that ended without opening its target. Every
// sentence names what to fix; the exit status itself is for the log.
namespace OpenerFailure {

// How the opening ended: nothing for success or an opener that still runs.
[[nodiscard]] std::optional<std::string> opening(const OpenedTarget& target, std::optional<int> exitCode);

// The folder of a file opened in place of showing the file in a file manager.
[[nodiscard]] std::optional<std::string> showing(const OpenedTarget& folder, std::optional<int> exitCode);

// What the desktop says when no file manager took the file at all.
inline constexpr const char* noFileManager = "No file manager is installed to show this file.";

// An application opened by its name ("Spotify") whose desktop entry is not installed.
[[nodiscard]] std::string notInstalled(std::string_view application);

} // namespace OpenerFailure

} // namespace kestrovane
