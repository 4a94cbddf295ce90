#pragma once

#include "StoreFeature/StoreKeptFiles.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace kestrovane {

class StoreFileSystem;

// A command settings file this version will not overwrite.
class StoreCommandSettingsError : public std::runtime_error {
public:
    enum class Kind { corrupt, unsupported };

    // "Command settings at <path> are corrupt and were not modified."
    [[nodiscard]] static StoreCommandSettingsError corrupt(const std::filesystem::path& path);
    // "Command settings version <version> at <path> is not supported and was not modified."
    [[nodiscard]] static StoreCommandSettingsError unsupported(std::int64_t version, const std::filesystem::path& path);

    [[nodiscard]] Kind kind() const { return kind_; }

private:
    StoreCommandSettingsError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind_;
};

// Which commands of each import are switched off, kept in the import folder's
// "kestrovane-command-settings.json" (version 1: the sorted names of the
// disabled commands). A command not listed is enabled. A file of another
// version is never overwritten: reads take every command as enabled and writes
// fail. A damaged one is set aside through the writer, which logs and tells where
// it was kept, and reads as missing; one that cannot be moved, or a folder in its
// place, is left as it is and treated as corrupt: reads take every command as
// enabled and writes fail. Reads are cached per import until `forget`; writes
// read the file afresh, unless the last one could not be written: then the change
// is kept in memory, told through the writer, and the next one writes it too. Any
// thread; the repository's lock is always taken before the file system's.
class StoreCommandEnablementRepository {
public:
    static constexpr const char* fileName = "kestrovane-command-settings.json";

    StoreCommandEnablementRepository(std::filesystem::path importsRoot,
                                     std::shared_ptr<const StoreFileSystem> fileSystem,
                                     std::shared_ptr<KeptFileWriter> writer = makeExtensionSettingsWriter());

    // An import id that names no import folder reads as enabled.
    [[nodiscard]] bool isCommandEnabled(const std::string& importID, const std::string& commandName) const;
    // Writes the file every time, also when nothing changed. Throws
    // StoreCommandSettingsError, or StoreImportNotFoundError for an import id
    // that names no import folder.
    void setCommandEnabled(bool enabled, const std::string& importID, const std::string& commandName);
    // Drops what was read for the import, after it was replaced or removed.
    void forget(const std::string& importID);

private:
    struct Current {
        std::set<std::string> disabledCommandIDs;
    };
    struct Unsupported {
        std::int64_t version = 0;
    };
    struct Missing {};
    struct Corrupt {};
    using StoredState = std::variant<Current, Unsupported, Missing, Corrupt>;

    [[nodiscard]] std::filesystem::path settingsFile(const std::string& importID) const;
    [[nodiscard]] StoredState load(const std::filesystem::path& file) const;
    // Missing once the damaged file is set aside; corrupt while it stays in the way.
    [[nodiscard]] StoredState setAside(const std::filesystem::path& file, std::string_view why) const;
    void write(const std::filesystem::path& file, const std::set<std::string>& disabled);

    std::filesystem::path importsRoot_;
    std::shared_ptr<const StoreFileSystem> fileSystem_;
    std::shared_ptr<KeptFileWriter> writer_;
    mutable std::mutex lock_;
    mutable std::map<std::filesystem::path, StoredState> statesByFile_;
    // Files whose state in memory could not be written.
    std::set<std::filesystem::path> unsaved_;
};

} // namespace kestrovane
