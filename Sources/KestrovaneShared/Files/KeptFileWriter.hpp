#pragma once

#include "KestrovaneShared/Diagnostics/Logger.hpp"
#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Files/SaveFailure.hpp"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// Writes the files of one kind of what the user keeps ("the extension settings")
// and says why one could not be written: each failure is logged with its cause, and
// each cause is told once until a file of this kind is written again. A file is
// replaced whole or not at all, so the one on disk stays as it was. Its users keep
// what could not be written in memory and write it again with their next change.
// Any thread.
class KeptFileWriter {
public:
    // Why a file could not be written, in the user's words ("the disk is full"); runs
    // on the writing thread and must not write through this writer.
    using FailureHandler = std::function<void(const std::string& reason)>;

    // `what` names the files in the log: "Could not save the extension settings: …".
    KeptFileWriter(std::string logCategory, std::string what, AtomicFileWriter write = diskFileWriter());

    // Replaces the handler; an empty one stops the reports.
    void setFailureHandler(FailureHandler handler);

    // Replaces `path` with `contents`. When it could not, answers why, logged and told;
    // none when it is written.
    [[nodiscard]] std::optional<SaveFailure> write(const std::filesystem::path& path, std::string_view contents);

private:
    const Logger logger_;
    const std::string what_;
    const AtomicFileWriter write_;
    std::mutex mutex_;
    FailureHandler failureHandler_;
    ToldSaveFailures told_;
};

} // namespace kestrovane
