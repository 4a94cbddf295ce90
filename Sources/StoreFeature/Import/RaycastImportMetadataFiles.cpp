/*
 * Reads, writes and checks the small text files of an import folder, and moves paths from the
 * staging folder to the final one. Preference values and command subtitles are both flat JSON
 * objects of strings, so they share one encoder and one decoder. The import record and the default
 * values are written atomically and report trouble by throwing, while a subtitle goes through the
 * KeptFileWriter and reports by its bool. The staged check reads the record back from disk and
 * expects it to name the final folder already, so it has to run after the staged files are
 * written.
 */
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"

#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Files/KeptFileWriter.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "StoreFeature/Import/ImportFileSupport.hpp"
#include "StoreFeature/Import/RaycastImportError.hpp"
#include "StoreFeature/StoreFileSystem.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <nlohmann/json.hpp>

#include <system_error>

namespace fs = std::filesystem;

namespace kestrovane {
namespace {

// A path with "." and ".." resolved and no trailing "/", as a file address has.
std::string standardized(const fs::path& path) {
    // Works on the text of the path only: links are not followed and the path need not exist.
    // "/tmp/a/../b/" becomes "/tmp/b/" here and "/tmp/b" after the loop.
    auto text = fs::absolute(path).lexically_normal().string();
    // The size check keeps the root "/" from being cut down to an empty text.
    while (text.size() > 1 && text.ends_with('/')) {
        text.pop_back();
    }
    return text;
}

} // namespace

void writeImportRecord(const StoreInstalledExtension& extension, const fs::path& folder) {
    const auto bytes = encodedStoreInstalledExtension(extension);
    writeFileAtomically(folder / storeInstalledExtensionFileName, bytes);
}

RaycastPreferenceValues defaultPreferenceValues(const StoreInstalledExtension& extension) {
    RaycastPreferenceValues values;
    const auto add = [&values](const StoreExtensionPreference& preference) {
        if (values.contains(preference.name)) {
            return;
        }
        // Every preference gets a key, even without a default: a checkbox gives "false", any other
        // type "".
        values[preference.name] = preference.defaultValue         ? *preference.defaultValue
                                  : preference.type == "checkbox" ? "false"
                                                                  : "";
    };
    // The extension's own preferences must go in first, because `add` keeps the first value of a
    // name: "token" with default "a" here and "b" in a command ends as "a".
    for (const auto& preference : extension.preferences) {
        add(preference);
    }
    for (const auto& command : extension.commands) {
        for (const auto& preference : command.preferences) {
            add(preference);
        }
    }
    return values;
}

void writeDefaultPreferenceValues(const RaycastPreferenceValues& values, const fs::path& folder,
                                  const StoreFileSystem& fileSystem) {
    const auto target = folder / raycastPreferencesFileName;
    // Only the file's presence counts; what it holds is not looked at.
    if (fileSystem.fileExists(target)) {
        return;
    }
    writeFileAtomically(target, encodedPreferenceValues(values));
}

std::string encodedPreferenceValues(const RaycastPreferenceValues& values) {
    return writeJson(nlohmann::json(values), JsonLayout::pretty);
}

std::optional<RaycastPreferenceValues> decodedPreferenceValues(std::string_view text) {
    // With exceptions off, bad JSON gives a discarded value, which is not an object, so broken
    // text and a valid array both end in the return below.
    const auto object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) {
        return std::nullopt;
    }
    RaycastPreferenceValues values;
    for (const auto& [name, value] : object.items()) {
        // One value of another type rejects the whole text: {"a":"x","b":1} gives none instead of
        // "a" alone, so a caller that writes the values back cannot silently drop "b".
        if (!value.is_string()) {
            return std::nullopt;
        }
        values[name] = value.get<std::string>();
    }
    return values;
}

std::map<std::string, std::string> readCommandSubtitles(const fs::path& folder) {
    const auto text = readWholeFile(folder / commandSubtitlesFileName);
    // A plain read: a damaged file counts as no subtitles and stays where it is. Setting it aside
    // is left to the write path.
    auto subtitles = text ? decodedPreferenceValues(*text) : std::nullopt;
    return subtitles.value_or(std::map<std::string, std::string>{});
}

KeptTextsFile readKeptTexts(const fs::path& file, KeptFileWriter& writer) {
    std::error_code error;
    // The overload with an error code does not throw, so a path whose status cannot be read also
    // lands in this branch.
    if (fs::status(file, error).type() != fs::file_type::regular) {
        // Missing, or a folder in the way, which the next write reports and leaves alone.
        return {.values = std::nullopt, .replaceable = true};
    }
    // Stands as the reason when the read throws, since the catch below leaves it alone; it is
    // replaced only once the text has been read.
    std::string why = "it cannot be opened or read";
    try {
        // The file can vanish between the status check and this read, and then counts as missing.
        const auto text = readFileIfPresent(file);
        if (!text) {
            return {.values = std::nullopt, .replaceable = true};
        }
        if (auto values = decodedPreferenceValues(*text)) {
            return {.values = std::move(values), .replaceable = true};
        }
        // Parses once more just to pick the wording: ["a"] is valid JSON but no object of texts,
        // while a cut-off {"a": is not valid JSON.
        why = nlohmann::json::accept(*text) ? "it does not hold an object of texts" : "it is not valid JSON";
    } catch (const std::system_error&) {
    }
    return {.values = std::nullopt, .replaceable = writer.setAside(file, why)};
}

bool writeCommandSubtitle(KeptFileWriter& writer, const fs::path& folder, const std::string& command,
                          const std::optional<std::string>& subtitle) {
    if (!fs::is_directory(folder)) {
        return true; // the extension was removed while its command ran
    }
    const auto file = folder / commandSubtitlesFileName;
    // The whole file is read, changed in memory and written back, so two overlapping calls would
    // lose one of the two changes.
    auto stored = readKeptTexts(file, writer);
    if (!stored.replaceable) {
        return false;
    }
    auto subtitles = std::move(stored.values).value_or(RaycastPreferenceValues{});
    if (subtitle) {
        subtitles[command] = *subtitle;
    } else {
        subtitles.erase(command);
    }
    // The writer's result tests true on failure, hence the negation. The file is written even when
    // the erased name was not in it.
    return !writer.write(file, encodedPreferenceValues(subtitles));
}

void verifyStagedImport(const StoreInstalledExtension& written, const fs::path& stagingFolder,
                        const fs::path& finalFolder, const StoreFileSystem& fileSystem) {
    // The subtitles' file is not in this list, because an import whose commands never set a
    // subtitle has none.
    for (const auto name : {storeInstalledExtensionFileName, raycastPreferencesFileName, nativeRuntimeScaffoldFileName,
                            nativePortReportFileName}) {
        const auto required = stagingFolder / name;
        if (!fileSystem.fileExists(required)) {
            throw fs::filesystem_error("The staged import is missing a file", required,
                                       std::make_error_code(std::errc::no_such_file_or_directory));
        }
    }
    const auto recordFile = stagingFolder / storeInstalledExtensionFileName;
    const auto contents = readWholeFile(recordFile);
    if (!contents) {
        throw fs::filesystem_error("Could not read the staged import record", recordFile,
                                   std::make_error_code(std::errc::io_error));
    }
    const auto staged = decodedStoreInstalledExtensionFile(*contents);
    // The folder is compared as text, so the record must hold exactly what finalFolder.string()
    // gives; a trailing "/" on one side alone would fail the import.
    if (staged.id != written.id || staged.importDirectory != finalFolder.string()) {
        throw RaycastImportError::invalidManifest(recordFile.string());
    }
}

std::string rebasedPath(const std::string& path, const fs::path& stagingFolder, const fs::path& finalFolder) {
    const auto root = standardized(stagingFolder);
    const auto standardizedPath = standardized(path);
    // The added "/" keeps a sibling out: with root "/s/tmp", the path "/s/tmp2/a" does not match.
    // "/s/tmp/a.png" with final folder "/x/notes" gives "/x/notes" plus "/a.png", and the root
    // itself gives "/x/notes".
    if (standardizedPath == root || standardizedPath.starts_with(root + "/")) {
        return standardized(finalFolder) + standardizedPath.substr(root.size());
    }
    return path;
}

} // namespace kestrovane
