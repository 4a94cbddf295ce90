#pragma once

#include <exception>
#include <set>
#include <string>
#include <system_error>

namespace kestrovane {

// Why a file could not be saved: the system's cause, and the words the user reads
// after "… could not be saved: " ("the disk is full").
struct SaveFailure {
    // Empty for a failure the system did not report.
    std::error_code cause;
    std::string reason;

    // The failure a write threw: a system error by its cause, anything else by its message.
    [[nodiscard]] static SaveFailure of(const std::exception& error);
    [[nodiscard]] static SaveFailure of(const std::error_code& cause);

    bool operator==(const SaveFailure&) const = default;
};

// Words of a failure set inside a sentence, after a colon or an "and": the first
// letter lower-cased unless the first word is an abbreviation ("USB"); or, with
// `capital`, starting one.
[[nodiscard]] std::string withFirstLetter(std::string words, bool capital);

// The causes already told, so that each is told once until a save succeeds again.
// Not thread-safe: its owner serialises the calls.
class ToldSaveFailures {
public:
    // True when nothing of this cause was told since the last success.
    [[nodiscard]] bool markTold(const SaveFailure& failure);
    void saveSucceeded() { told_.clear(); }

private:
    std::set<std::string> told_;
};

} // namespace kestrovane
