/*
 * Builds action tables that do nothing, with each function set so that callers can invoke them
 * without a test. Lookups answer with nothing or false, and functions that take a completion still
 * call it, before they return.
 */
#include "LauncherFeature/Search/LauncherPlatformActions.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"

namespace kestrovane {

LauncherApplicationActions LauncherApplicationActions::inert() {
    return {[] {}, [] {}};
}

// The lambdas fill the fields by position, so their order must follow the struct's. Opening a URL
// answers with a reason, because an empty answer there would mean success.
LauncherWorkspaceActions LauncherWorkspaceActions::inert() {
    return LauncherWorkspaceActions{
        [](const std::string&, OnceCallable<void(std::optional<std::string>)> completion) {
            completion("There is no desktop to open addresses with.");
        },
        [](const std::string&) { return false; },
        [](const std::string&, OnceCallable<void(bool)> completion) { completion(false); },
        [](const std::string&) {},
        [](const std::string&) { return std::optional<std::string>(); },
    };
}

LauncherPasteboardActions LauncherPasteboardActions::inert() {
    return {[] { return std::optional<std::string>(); }, [](const std::string&) {}};
}

LauncherFeedbackActions LauncherFeedbackActions::inert() {
    return {[](const LauncherHUDFeedback&) {}};
}

LauncherCelebrationActions LauncherCelebrationActions::inert() {
    return {[] {}};
}

LauncherPlatformActions LauncherPlatformActions::inert() {
    return {LauncherWorkspaceActions::inert(), LauncherPasteboardActions::inert(), LauncherFeedbackActions::inert(),
            LauncherCelebrationActions::inert()};
}

} // namespace kestrovane
