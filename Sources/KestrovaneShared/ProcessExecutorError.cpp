/*
 * Builds the errors that report a cancelled run, a failed start and a failed read. Each factory
 * fixes the kind and composes the whole sentence at once, then passes both to the private
 * constructor, so what() has only stored text to return.
 */
#include "KestrovaneShared/ProcessExecutorError.hpp"

#include <system_error>

namespace kestrovane {
namespace {

// Reads the number as a POSIX errno value, so ENOENT becomes a text such as "No such file or
// directory".
std::string describe(int errorNumber) {
    return std::generic_category().message(errorNumber);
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
