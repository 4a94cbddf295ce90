/*
 * Checks two kinds of store file against damaged and unexpected contents. An import record that
 * decodes has to survive being written and read again. For the command settings, the file is first
 * read by the small readers here, whose answers say how the repository must act: keep and extend a
 * version-1 list, refuse another version without touching it, or set a damaged file aside and
 * start afresh.
 */
#include "FuzzChecks.hpp"

#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "Platform/Store/LiveStoreFileSystem.hpp"
#include "StoreFeature/StoreCommandEnablementRepository.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace kestrovane::fuzz {
namespace {

// The disabled names a version-1 file lists, or none for any other file.
std::optional<std::set<std::string>> storedNames(std::string_view text) {
    // Parsing is asked not to throw, so text that is no JSON becomes a discarded value and goes on
    // to the member lookup.
    const auto object = nlohmann::json::parse(text, nullptr, false);
    try {
        if (decoding::int64(decoding::requiredMember(object, "version"), "version") != 1) {
            return std::nullopt;
        }
        // A set drops repeated names, so a list of "a" and "a" compares equal to one of a single
        // "a".
        std::set<std::string> names;
        const auto& list = decoding::requiredMember(object, "disabledCommandIDs");
        if (!list.is_array()) {
            return std::nullopt;
        }
        for (const auto& name : list) {
            // One entry that is not a string throws, and the whole file then counts as having no
            // list.
            names.insert(decoding::string(name, "name"));
        }
        return names;
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

// The version a file states, when it states one.
std::optional<std::int64_t> statedVersion(std::string_view text) {
    try {
        return decoding::int64(decoding::requiredMember(nlohmann::json::parse(text, nullptr, false), "version"),
                               "version");
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

} // namespace

void checkStoreImportRecord(Input input) {
    StoreInstalledExtension first;
    try {
        first = decodedStoreInstalledExtensionFile(text(input));
    } catch (const JsonDecodingError&) {
        return; // not a record: refused as a whole
    }
    const auto written = encodedStoreInstalledExtension(first);
    // Equality is asked of the values here and of the bytes just below, so a writer whose output
    // changed from one pass to the next would be noticed even if the values agreed.
    require(decodedStoreInstalledExtensionFile(written) == first, "a written record reads back equal");
    require(encodedStoreInstalledExtension(decodedStoreInstalledExtensionFile(written)) == written,
            "a record is written the same way twice");
}

// The input is the settings file of import "fuzz"; a command is switched off
// and the file read again by a fresh repository.
void checkCommandSettingsFile(Input input) {
    const std::filesystem::path importsRoot = scratchFolder() + "/raycast-imports";
    // Everything from earlier runs goes first. A file set aside by a previous input could
    // otherwise meet the search for the damaged file below.
    std::filesystem::remove_all(importsRoot);
    const auto file = importsRoot / "fuzz" / StoreCommandEnablementRepository::fileName;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text(input);

    const auto fileSystem = std::make_shared<LiveStoreFileSystem>();
    // Read before the repository exists, so the expectation comes from the untouched file.
    const auto before = storedNames(text(input));
    StoreCommandEnablementRepository repository(importsRoot, fileSystem);
    // Without a readable list a single name is tried and has to be enabled; with one, each listed
    // name has to be disabled. An empty list leaves nothing to try.
    for (const auto& name : before.value_or(std::set<std::string>{"fuzz-command"})) {
        require(repository.isCommandEnabled("fuzz", name) == !before, "listed commands read as disabled");
    }
    const auto version = statedVersion(text(input));
    // A file that states no version is not foreign. It counts as damaged and may be replaced.
    const bool foreign = version && *version != 1;
    try {
        repository.setCommandEnabled(false, "fuzz", "fuzz-command");
    } catch (const StoreCommandSettingsError&) {
        require(foreign, "only another version's file is refused");
        require(fileText(file) == text(input), "a file of another version stays byte for byte");
        return;
    }
    require(!foreign, "another version's file is never written over");
    // Reached with no list when the file was damaged, for example version 1 with a number among
    // its names. Its bytes then have to be found in some file of the folder.
    if (!before) {
        require(someFileHolds(file.parent_path(), text(input)), "a damaged file is set aside whole");
    }
    // A list holding "a" has to become "a" and "fuzz-command"; a damaged file has to leave
    // "fuzz-command" alone.
    auto expected = before.value_or(std::set<std::string>{});
    expected.insert("fuzz-command");
    require(storedNames(fileText(file)) == expected, "the written file lists the disabled names");
    const StoreCommandEnablementRepository reread(importsRoot, fileSystem);
    for (const auto& name : expected) {
        require(!reread.isCommandEnabled("fuzz", name), "a fresh read sees every disabled name");
    }
}

} // namespace kestrovane::fuzz
