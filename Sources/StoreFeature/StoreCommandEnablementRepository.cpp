/*
 * Answers whether a command is enabled and records changes to that. `load` turns a settings file
 * into one of four states; `isCommandEnabled` caches the state and finds disabled names only in
 * `Current`, while `setCommandEnabled` loads, refuses the two states it must not overwrite, and
 * writes the whole set back. `lock_` guards `statesByFile_` and `unsaved_`: the public methods
 * take it, and the private helpers run with it held and must not take it again. After an import is
 * replaced or removed, `forget` has to be called, or reads go on answering from the old state.
 */
#include "StoreFeature/StoreCommandEnablementRepository.hpp"

#include "KestrovaneShared/Files/KeptFileWriter.hpp"
#include "KestrovaneShared/Json/JsonDecoding.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "StoreFeature/StoreErrors.hpp"
#include "StoreFeature/StoreFileSystem.hpp"
#include "StoreFeature/StoreImportID.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <optional>

namespace kestrovane {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t currentVersion = 1;

// The whole file, read outside the file-system lock; none when it cannot be read.
std::optional<std::string> fileBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return stream.bad() ? std::nullopt : std::optional(std::move(bytes));
}

std::string shownPath(const fs::path& path) {
    // A POSIX path is plain bytes and need not be valid UTF-8, so it is converted before it goes
    // into a message.
    return lossyUTF8(path.native());
}

} // namespace

StoreCommandSettingsError StoreCommandSettingsError::corrupt(const fs::path& path) {
    return {Kind::corrupt, fmt::format("Command settings at {} are corrupt and were not modified.", shownPath(path))};
}

StoreCommandSettingsError StoreCommandSettingsError::unsupported(std::int64_t version, const fs::path& path) {
    return {Kind::unsupported, fmt::format("Command settings version {} at {} is not supported and was not modified.",
                                           version, shownPath(path))};
}

StoreCommandEnablementRepository::StoreCommandEnablementRepository(fs::path importsRoot,
                                                                   std::shared_ptr<const StoreFileSystem> fileSystem,
                                                                   std::shared_ptr<KeptFileWriter> writer)
    : importsRoot_(std::move(importsRoot)), fileSystem_(std::move(fileSystem)), writer_(std::move(writer)) {}

fs::path StoreCommandEnablementRepository::settingsFile(const std::string& importID) const {
    // The result is the key of `statesByFile_` and `unsaved_`, so every method must build it here.
    // Normalising works on the text alone and does not touch the disk.
    return (importsRoot_ / importID / fileName).lexically_normal();
}

StoreCommandEnablementRepository::StoredState StoreCommandEnablementRepository::load(const fs::path& file) const {
    if (!fileSystem_->fileExists(file)) {
        return Missing{};
    }
    // A status query that fails also gives false, so that case ends as `Corrupt` too.
    if (std::error_code error; !fs::is_regular_file(file, error)) {
        return Corrupt{}; // a folder in the way is left alone
    }
    const auto bytes = fileBytes(file);
    if (!bytes) {
        return setAside(file, "it cannot be opened or read");
    }
    const auto object = nlohmann::json::parse(*bytes, nullptr, false);
    const auto damaged = [&] {
        return setAside(file, object.is_discarded() ? "it is not valid JSON"
                                                    : "it does not hold a version and the disabled commands");
    };
    try {
        const auto version = decoding::int64(decoding::requiredMember(object, "version"), "version");
        // Compared before the names are read, because another version may be laid out differently.
        // A file with version 2 and no "disabledCommandIDs" gives `Unsupported{2}` and stays in
        // place; checked later, it would be set aside as damaged.
        if (version != currentVersion) {
            return Unsupported{version};
        }
        Current current;
        const auto& names = decoding::requiredMember(object, "disabledCommandIDs");
        if (!names.is_array()) {
            return damaged();
        }
        // One entry that is not a string makes the whole file damaged; a name listed twice
        // collapses in the set.
        for (const auto& name : names) {
            current.disabledCommandIDs.insert(decoding::string(name, "disabledCommandIDs"));
        }
        return current;
    } catch (const JsonDecodingError&) {
        return damaged();
    }
}

StoreCommandEnablementRepository::StoredState StoreCommandEnablementRepository::setAside(const fs::path& file,
                                                                                         std::string_view why) const {
    if (writer_->setAside(file, why)) {
        return Missing{};
    }
    return Corrupt{};
}

void StoreCommandEnablementRepository::write(const fs::path& file, const std::set<std::string>& disabled) {
    fileSystem_->createDirectory(file.parent_path());
    const nlohmann::json object = {{"disabledCommandIDs", disabled}, {"version", currentVersion}};
    // `write` returns the failure, so the true branch is the failed one. It is not thrown:
    // `setCommandEnabled` then returns normally and the mark in `unsaved_` keeps the change alive.
    if (writer_->write(file, writeJson(object, JsonLayout::pretty))) {
        unsaved_.insert(file);
    } else {
        unsaved_.erase(file);
    }
}

bool StoreCommandEnablementRepository::isCommandEnabled(const std::string& importID,
                                                        const std::string& commandName) const {
    if (!isValidImportID(importID)) {
        return true;
    }
    const auto file = settingsFile(importID);
    const std::lock_guard guard(lock_);
    auto cached = statesByFile_.find(file);
    if (cached == statesByFile_.end()) {
        // Loads on the first question only, and that load may move a damaged file away. `Corrupt`
        // is cached as well, so a file repaired by hand goes unnoticed until the next
        // `setCommandEnabled` or `forget`.
        cached = statesByFile_.emplace(file, load(file)).first;
    }
    const auto* current = std::get_if<Current>(&cached->second);
    return !current || !current->disabledCommandIDs.contains(commandName);
}

void StoreCommandEnablementRepository::setCommandEnabled(bool enabled, const std::string& importID,
                                                         const std::string& commandName) {
    if (!isValidImportID(importID)) {
        throw StoreImportNotFoundError(importID);
    }
    const auto file = settingsFile(importID);
    const std::lock_guard guard(lock_);
    // What could not be written is newer than the file: the change goes on from it.
    const auto state = unsaved_.contains(file) ? statesByFile_.at(file) : load(file);
    // Stored before the throws below, so reads follow what was just found. If the cache had "a"
    // disabled and the file is now of another version, "a" reads as enabled from here on.
    statesByFile_.insert_or_assign(file, state);
    if (const auto* unsupported = std::get_if<Unsupported>(&state)) {
        throw StoreCommandSettingsError::unsupported(unsupported->version, file);
    }
    if (std::holds_alternative<Corrupt>(state)) {
        throw StoreCommandSettingsError::corrupt(file);
    }
    const auto* current = std::get_if<Current>(&state);
    // `Missing` starts from an empty set, so the first change creates the file.
    auto disabled = current ? current->disabledCommandIDs : std::set<std::string>();
    if (enabled) {
        disabled.erase(commandName);
    } else {
        disabled.insert(commandName);
    }
    write(file, disabled);
    // Needed after a failed write too. With "a" saved and "b" disabled but not written, this entry
    // holds both names; disabling "c" next starts from it and writes all three.
    statesByFile_.insert_or_assign(file, Current{std::move(disabled)});
}

void StoreCommandEnablementRepository::forget(const std::string& importID) {
    // Both entries go together: a file left in `unsaved_` without a state would make the `at` in
    // `setCommandEnabled` throw. A change that was never written is lost here.
    const auto file = settingsFile(importID);
    const std::lock_guard guard(lock_);
    statesByFile_.erase(file);
    unsaved_.erase(file);
}

} // namespace kestrovane
