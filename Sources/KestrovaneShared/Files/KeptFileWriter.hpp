#pragma once

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Files/FileSetAside.hpp"
#include "KestrovaneShared/Files/SaveFailure.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

class Clock;

// Writes the files of one kind of what the user keeps ("the extension settings")
// and says why one could not be written: each failure is logged with its cause, and
// each cause is told once until a file of this kind is written again. A file is
// replaced whole or not at all, so the one on disk stays as it was. Its users keep
// what could not be written in memory and write it again with their next change.
// A file of this kind its readers cannot read is set aside, logged and told, so
// that no write replaces it. Any thread.
class KeptFileWriter {
public:
    // Why a file could not be written, in the user's words ("the disk is full"); runs
    // on the writing thread and must not write through this writer.
    using FailureHandler = std::function<void(const std::string& reason)>;

    // `what` names the files in the log: "Could not save the extension settings: …".
    // `clock` dates the names of the files set aside; the system's by default.
    KeptFileWriter(std::string logCategory, std::string what, AtomicFileWriter write = diskFileWriter(),
                   std::shared_ptr<const Clock> clock = nullptr);

    // Replace the handlers; an empty one stops the reports.
    void setFailureHandler(FailureHandler handler);
    void setSetAsideHandler(SetAsideFileHandler handler);

    // Replaces `path` with `contents`. When it could not, answers why, logged and told;
    // none when it is written.
    [[nodiscard]] std::optional<SaveFailure> write(const std::filesystem::path& path, std::string_view contents);

    // Sets aside the file at `path`, which its reader could not read (`why`: "it is
    // not valid JSON"), as setUnreadableFileAside does. Callers hold the lock they
    // write the file under, so a file written meanwhile is never the one moved.
    [[nodiscard]] bool setAside(const std::filesystem::path& path, std::string_view why);

private:
    const Logger logger_;
    const std::string what_;
    const AtomicFileWriter write_;
    const std::shared_ptr<const Clock> clock_;
    std::mutex mutex_;
    FailureHandler failureHandler_;
    SetAsideFileHandler setAsideHandler_;
    ToldSaveFailures told_;
};

} // namespace kestrovane
