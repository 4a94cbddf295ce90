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
    const auto object = nlohmann::json::parse(text, nullptr, false);
    try {
        if (decoding::int64(decoding::requiredMember(object, "version"), "version") != 1) {
            return std::nullopt;
        }
        std::set<std::string> names;
        const auto& list = decoding::requiredMember(object, "disabledCommandIDs");
        if (!list.is_array()) {
            return std::nullopt;
        }
        for (const auto& name : list) {
            names.insert(decoding::string(name, "name"));
        }
        return names;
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
    require(decodedStoreInstalledExtensionFile(written) == first, "a written record reads back equal");
    require(encodedStoreInstalledExtension(decodedStoreInstalledExtensionFile(written)) == written,
            "a record is written the same way twice");
}

// The input is the settings file of import "fuzz"; a command is switched off
// and the file read again by a fresh repository.
void checkCommandSettingsFile(Input input) {
    const std::filesystem::path importsRoot = scratchFolder() + "/raycast-imports";
    std::filesystem::remove_all(importsRoot);
    const auto file = importsRoot / "fuzz" / StoreCommandEnablementRepository::fileName;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text(input);

    const auto fileSystem = std::make_shared<LiveStoreFileSystem>();
    const auto before = storedNames(text(input));
    StoreCommandEnablementRepository repository(importsRoot, fileSystem);
    for (const auto& name : before.value_or(std::set<std::string>{"fuzz-command"})) {
        require(repository.isCommandEnabled("fuzz", name) == !before, "listed commands read as disabled");
    }
    try {
        repository.setCommandEnabled(false, "fuzz", "fuzz-command");
    } catch (const StoreCommandSettingsError&) {
        require(!before, "a version-1 file can be written");
        require(fileText(file) == text(input), "a file that was not understood stays byte for byte");
        return;
    }
    require(before.has_value(), "only a version-1 file is written");
    auto expected = *before;
    expected.insert("fuzz-command");
    require(storedNames(fileText(file)) == expected, "the written file lists the disabled names");
    const StoreCommandEnablementRepository reread(importsRoot, fileSystem);
    for (const auto& name : expected) {
        require(!reread.isCommandEnabled("fuzz", name), "a fresh read sees every disabled name");
    }
}

} // namespace kestrovane::fuzz
