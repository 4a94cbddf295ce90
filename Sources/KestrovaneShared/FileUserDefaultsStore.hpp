#pragma once

#include "KestrovaneShared/Clock.hpp"
#include "KestrovaneShared/UserDefaultsStore.hpp"

#include <filesystem>
#include <memory>

namespace kestrovane {

// The live preferences store: one JSON file, written pretty-printed after every
// change by a background writer (so the UI thread never waits for the disk),
// atomically and private to the user (0600 in a 0700 folder).
//
// A file that cannot be read or parsed is never overwritten: it is renamed to
// "<name>.unreadable-<UTC time>" and the store starts empty. Should even that
// rename fail, changes stay in memory for this run.
class FileUserDefaultsStore final : public UserDefaultsStore {
public:
    FileUserDefaultsStore(std::filesystem::path path, const Clock& clock);
    // Writes what is still pending before returning.
    ~FileUserDefaultsStore() override;

    // $XDG_CONFIG_HOME/kestrovane/defaults.json, with ~/.config when the
    // variable is unset or not an absolute path.
    [[nodiscard]] static std::filesystem::path defaultPath();

    // Blocks until every change made so far is on disk (or failed to get there).
    void flush();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    struct Loaded;
    struct Writer;

    static Loaded load(const std::filesystem::path& path, const Clock& clock);
    FileUserDefaultsStore(std::filesystem::path path, Loaded loaded);
    void persist(const nlohmann::json& entries) override;

    std::filesystem::path path_;
    std::unique_ptr<Writer> writer_; // none when the file could not be set aside
};

} // namespace kestrovane
