/*
 * Builds the errors for a child that was cancelled, did not start, could not be read or passed a
 * limit. Each factory composes its full sentence up front and hands it to the private constructor.
 * Failures of the system carry its error number and wording, while limits are written out in
 * readable units by the helpers above the factories.
 */
#include "KestrovaneShared/Processes/ProcessExecutorError.hpp"

#include <system_error>

namespace kestrovane {
namespace {

std::string describe(int errorNumber) {
    return std::generic_category().message(errorNumber);
}

// "5 minutes", "90 seconds", "250 milliseconds": the largest whole unit.
std::string durationText(std::chrono::milliseconds limit) {
    const auto count = limit.count();
    const auto plural = [](long long value, const char* unit) {
        return std::to_string(value) + " " + unit + (value == 1 ? "" : "s");
    };
    // Units are tried from the largest down and used only when they divide the limit exactly, so
    // nothing is rounded: 1500 ms stays "1500 milliseconds". Zero divides by everything, so the
    // count > 0 test keeps it from becoming "0 minutes".
    if (count > 0 && count % 60'000 == 0) {
        return plural(count / 60'000, "minute");
    }
    if (count > 0 && count % 1'000 == 0) {
        return plural(count / 1'000, "second");
    }
    return plural(count, "millisecond");
}

// Uses MiB only for exact multiples: 2097152 gives "2 MiB", 1500000 gives "1500000 bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes > 0 && bytes % 1'048'576 == 0) {
        return std::to_string(bytes / 1'048'576) + " MiB";
    }
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

} // namespace

ProcessExecutorError::ProcessExecutorError(Kind kind, int errorNumber, std::string message)
    : kind_(kind), errorNumber_(errorNumber), message_(std::move(message)) {}

ProcessExecutorError ProcessExecutorError::cancelled() {
    return ProcessExecutorError(Kind::cancelled, 0, "The command was cancelled.");
}

ProcessExecutorError ProcessExecutorError::launchFailed(const std::string& executable, int errorNumber) {
    return ProcessExecutorError(Kind::launchFailed, errorNumber,
                                "Could not start " + executable + ": " + describe(errorNumber));
}

ProcessExecutorError ProcessExecutorError::readFailed(const std::string& executable, int errorNumber) {
    return ProcessExecutorError(Kind::readFailed, errorNumber,
                                "Could not read the output of " + executable + ": " + describe(errorNumber));
}

} // namespace kestrovane

namespace kestrovane {

// No system call failed here, so the error number is 0 and the limit itself explains the stop.
ProcessExecutorError ProcessExecutorError::timedOut(const std::string& name, std::chrono::milliseconds limit) {
    return ProcessExecutorError(Kind::timedOut, 0,
                                name + " did not finish within " + durationText(limit) + " and was stopped.");
}

ProcessExecutorError ProcessExecutorError::outputLimitExceeded(const std::string& name, std::size_t limit) {
    return ProcessExecutorError(Kind::outputLimitExceeded, 0,
                                name + " printed more than " + sizeText(limit) + " and was stopped.");
}

} // namespace kestrovane
