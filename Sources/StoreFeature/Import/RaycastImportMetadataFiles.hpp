#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

class KeptFileWriter;
class StoreFileSystem;
struct StoreInstalledExtension;

// The files every import folder holds besides its compiled code, and the
// checks and path rewriting done while the folder is staged.

inline constexpr std::string_view raycastPreferencesFileName = "raycast-preferences.json";
inline constexpr std::string_view nativeRuntimeScaffoldFileName = "NativeRuntimeScaffold.cpp";
inline constexpr std::string_view nativePortReportFileName = "native-port-report.md";
inline constexpr std::string_view commandSubtitlesFileName = "kestrovane-command-subtitles.json";

using RaycastPreferenceValues = std::map<std::string, std::string>;

// Writes the folder's "raycast-import.json", replacing any earlier one. Throws
// StoreRecordEncodingError before touching a file, or std::system_error.
void writeImportRecord(const StoreInstalledExtension& extension, const std::filesystem::path& folder);

// The extension's preferences, then every command's, by name, the first of a
// name winning: its default, else "false" for a checkbox, else "".
[[nodiscard]] RaycastPreferenceValues defaultPreferenceValues(const StoreInstalledExtension& extension);

// The text of "raycast-preferences.json": a pretty-printed object, keys sorted.
[[nodiscard]] std::string encodedPreferenceValues(const RaycastPreferenceValues& values);
// The values of a "raycast-preferences.json" text; none unless it is an object
// of texts.
[[nodiscard]] std::optional<RaycastPreferenceValues> decodedPreferenceValues(std::string_view text);

// What a file of texts by name holds ("raycast-preferences.json" and the
// subtitles' file): its values when it can be read, and whether it may be
// replaced, which it may unless it could not be read and stays in the way.
struct KeptTextsFile {
    std::optional<RaycastPreferenceValues> values;
    bool replaceable = true;
};

// Reads a file of texts by name; one that exists but cannot be read is set aside
// through `writer`, which logs and tells where it was kept. Callers hold the lock
// they write the file under.
[[nodiscard]] KeptTextsFile readKeptTexts(const std::filesystem::path& file, KeptFileWriter& writer);

// The subtitles the import's commands gave themselves while they ran, by
// command name, from the folder's "kestrovane-command-subtitles.json" (the same
// form as the preference values); none when the file is missing or unreadable.
// A re-import keeps them, as it keeps the folder's other files.
[[nodiscard]] std::map<std::string, std::string> readCommandSubtitles(const std::filesystem::path& folder);
// Sets one command's subtitle, or with none removes it, through `writer`; nothing
// when the folder is gone. A file that cannot be read is set aside through the
// writer first. Callers run one write at a time. False when the file could not
// be written or set aside: the writer logged and told why.
[[nodiscard]] bool writeCommandSubtitle(KeptFileWriter& writer, const std::filesystem::path& folder,
                                        const std::string& command, const std::optional<std::string>& subtitle);

// Writes the folder's "raycast-preferences.json" unless one is there: values a
// re-import carried over are never replaced by defaults. Throws std::system_error.
void writeDefaultPreferenceValues(const RaycastPreferenceValues& values, const std::filesystem::path& folder,
                                  const StoreFileSystem& fileSystem);

// Throws std::filesystem::filesystem_error (no such file) naming the first
// missing required file, the record's read or decoding error, or
// RaycastImportError::invalidManifest when the staged record is not `written`
// for `finalFolder`.
void verifyStagedImport(const StoreInstalledExtension& written, const std::filesystem::path& stagingFolder,
                        const std::filesystem::path& finalFolder, const StoreFileSystem& fileSystem);

// `path` moved from below `stagingFolder` to the same place below
// `finalFolder` ("." and ".." resolved); any other path unchanged.
[[nodiscard]] std::string rebasedPath(const std::string& path, const std::filesystem::path& stagingFolder,
                                      const std::filesystem::path& finalFolder);

} // namespace kestrovane
