/*
 * Turns a caught error into text by rethrowing it; a null pointer or a non-standard exception
 * gives the fixed sentence.
 */
#include "LauncherFeature/Navigation/LauncherScopeAnswer.hpp"

namespace kestrovane {

std::string describeError(const std::exception_ptr& error) {
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
    }
    return "The operation could not be completed.";
}

} // namespace kestrovane
