#pragma once

#include "Support/ScopedEnvironment.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane::test {

// A fake program on disk that reports each run through a FIFO: its working folder,
// whether any QT_* variable reached it, then its arguments. Reading blocks on the
// FIFO (with a generous safety limit), never on a sleep.
class ProgramRecorder {
public:
    struct Run {
        std::string workingDirectory;
        bool sawQtVariable = false;
        std::vector<std::string> arguments;
    };

    // Writes the program as `folder/name`; `extraScript` runs after the report.
    ProgramRecorder(const std::filesystem::path& folder, const std::string& name, const std::string& extraScript = "");
    ~ProgramRecorder();
    ProgramRecorder(const ProgramRecorder&) = delete;
    ProgramRecorder& operator=(const ProgramRecorder&) = delete;

    [[nodiscard]] const std::filesystem::path& program() const { return program_; }
    // The next run's report; nothing when none arrives within the safety limit.
    [[nodiscard]] std::optional<Run> nextRun();

private:
    std::filesystem::path program_;
    std::filesystem::path fifo_;
    int descriptor_ = -1;
    int keepOpen_ = -1;
    std::string pending_;
};

// Puts `folder` first on PATH for the life of the object.
class PathPrefix {
public:
    explicit PathPrefix(const std::filesystem::path& folder);

private:
    ScopedEnvironment path_;
};

} // namespace kestrovane::test
