#pragma once

#include "KestrovaneShared/Defaults/UserDefaultsStore.hpp"
#include "KestrovaneShared/Files/FileSetAside.hpp"
#include "KestrovaneShared/Time/Clock.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

// The live preferences store: one JSON file, written pretty-printed after every
// change by a background writer (so the UI thread never waits for the disk),
// atomically and private to the user (0600 in a 0700 folder).
//
// A file that cannot be read or parsed is never overwritten: it is renamed to
// "<name>.unreadable-<UTC time>", logged, and the store starts empty. Should even
// that rename fail, changes stay in memory for this run.
//
// A failed write keeps the values in memory; the next change writes them all, and
// so does quitting when nothing changed since.
class FileUserDefaultsStore final : public UserDefaultsStore {
public:
    // Why the values could not be saved, in words the user can read; called once per
    // cause until a save succeeds again, on the writer's thread or the changing one.
    // It must not call back into the store.
    using SaveFailureHandler = std::function<void(const std::string& reason)>;

    FileUserDefaultsStore(std::filesystem::path path, const Clock& clock);
    // Writes what is still pending before returning.
    ~FileUserDefaultsStore() override;

    // $XDG_CONFIG_HOME/kestrovane/defaults.json, with ~/.config when the
    // variable is unset or not an absolute path.
    [[nodiscard]] static std::filesystem::path defaultPath();

    // Blocks until every change made so far is on disk (or failed to get there).
    void flush();

    // Replaces the handler; an empty one stops the reports.
    void setSaveFailureHandler(SaveFailureHandler handler);
    // Tells `handler` of the unreadable file the store set aside when it loaded, if
    // it did; once, to the first handler given.
    void setSetAsideHandler(const SetAsideFileHandler& handler);
    // The unreadable file the store set aside when it loaded, if it did.
    [[nodiscard]] const std::optional<SetAsideFile>& setAsideWhenLoaded() const { return setAsideWhenLoaded_; }

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    struct Loaded;
    struct Writer;

    static Loaded load(const std::filesystem::path& path, const Clock& clock);
    FileUserDefaultsStore(std::filesystem::path path, Loaded loaded);
    void persist(const nlohmann::json& entries) override;

    std::filesystem::path path_;
    std::unique_ptr<Writer> writer_; // holds the handler; without a file it only reports
    const std::optional<SetAsideFile> setAsideWhenLoaded_;
    bool setAsideTold_ = false;
};

} // namespace kestrovane
