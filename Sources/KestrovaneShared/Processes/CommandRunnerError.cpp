/*
 * Turns the details of a failed command into one message while the error is being built, so what()
 * returns stored text.
 */
#include "KestrovaneShared/Processes/CommandRunnerError.hpp"

namespace kestrovane {
namespace {

struct Describe {
    std::string operator()(const CommandRunnerError::CannotOpenPath& error) const {
        return "Could not open " + error.path;
    }
    std::string operator()(const CommandRunnerError::InvalidURL& error) const { return "Invalid URL: " + error.text; }
    std::string operator()(const CommandRunnerError::ProcessFailed& error) const {
        return "Command failed with status " + std::to_string(error.status) + ": " + error.command + "\n" +
               error.output;
    }
    std::string operator()(const CommandRunnerError::Unavailable& error) const { return error.message; }
};

} // namespace

// The visit reads details_, not the moved-from parameter; this works because details_ is declared,
// and so initialised, before message_.
CommandRunnerError::CommandRunnerError(Details details)
    : details_(std::move(details)), message_(std::visit(Describe{}, details_)) {}

} // namespace kestrovane
