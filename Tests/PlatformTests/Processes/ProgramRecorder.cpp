/*
 * Writes a shell script that reports each of its runs as one record through a FIFO, and turns
 * those records back into Run values. A record holds the working folder, a Qt marker and the
 * arguments, each ended by NUL, and closes with the byte 1 and a newline. nextRun gathers bytes in
 * pending_ until such a close is there, cuts off one record and keeps the rest for the next call.
 */
#include "ProgramRecorder.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrovane::test {

namespace {

// Applies to a single poll, so it restarts whenever bytes arrive: it bounds the silence, not the
// whole read.
constexpr int safetyLimitMilliseconds = 20000;

// Reads until `terminator` or end of stream, waiting with poll.
bool readUntil(int descriptor, std::string& buffer, std::string_view terminator) {
    char chunk[4096];
    while (buffer.find(terminator) == std::string::npos) {
        pollfd waiting{descriptor, POLLIN, 0};
        if (::poll(&waiting, 1, safetyLimitMilliseconds) <= 0) {
            return false;
        }
        const auto received = ::read(descriptor, chunk, sizeof chunk);
        if (received < 0 && errno == EINTR) {
            continue;
        }
        if (received <= 0) {
            return false;
        }
        buffer.append(chunk, static_cast<std::size_t>(received));
    }
    return true;
}

// Text after the last NUL is dropped, so a piece counts only with its terminator: "a", NUL, NUL
// gives "a" and an empty piece.
std::vector<std::string> splitAtNul(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (auto end = text.find('\0'); end != std::string::npos; end = text.find('\0', start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

} // namespace

ProgramRecorder::ProgramRecorder(const std::filesystem::path& folder, const std::string& name,
                                 const std::string& extraScript)
    : program_(folder / name), fifo_(folder / (name + ".fifo")) {
    if (::mkfifo(fifo_.c_str(), 0600) != 0) {
        throw std::runtime_error("could not create the FIFO");
    }
    // Opened non-blocking for reading so a writer never blocks on open, and so the
    // read end stays valid across runs.
    descriptor_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Holding a write end ourselves keeps the FIFO from reporting end of stream
    // between runs.
    keepOpen_ = ::open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
    std::ofstream script(program_);
    script
        << "#!/bin/sh\n"
        << "{ printf '%s\\0' \"$(pwd -P)\"; if env | grep -q '^QT_'; then printf 'qt\\0'; else printf 'clean\\0'; fi; "
           "printf '%s\\0' \"$@\"; "
           "printf '\\001\\n'; } > '"
        << fifo_.string() << "'\n"
        << extraScript << "\n";
    // Closing flushes the text, and Linux refuses to execute a file that is still open for
    // writing.
    script.close();
    std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
}

ProgramRecorder::~ProgramRecorder() {
    for (const int descriptor : {descriptor_, keepOpen_}) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

std::optional<ProgramRecorder::Run> ProgramRecorder::nextRun() {
    if (!readUntil(descriptor_, pending_, "\001\n")) {
        return std::nullopt;
    }
    // The 2 covers both closing bytes, so the erase below removes them with the record. When two
    // runs have arrived together, the second stays in pending_ and the next call returns it
    // without reading.
    const auto end = pending_.find("\001\n") + 2;
    const std::string buffer = pending_.substr(0, end);
    pending_.erase(0, end);
    auto pieces = splitAtNul(buffer.substr(0, buffer.size() - 2));
    if (pieces.size() < 2) {
        return std::nullopt;
    }
    Run run;
    run.workingDirectory = pieces[0];
    run.sawQtVariable = pieces[1] == "qt";
    run.arguments.assign(pieces.begin() + 2, pieces.end());
    return run;
}

namespace {

std::string prefixedPath(const std::filesystem::path& folder) {
    const char* path = std::getenv("PATH");
    return folder.string() + ":" + (path ? path : "");
}

} // namespace

PathPrefix::PathPrefix(const std::filesystem::path& folder) : path_("PATH", prefixedPath(folder)) {}

} // namespace kestrovane::test
