/*
 * Builds a calendar client that needs no calendar store: each request completes inside the call
 * itself, before it returns, so callers must be ready for an answer that comes at once.
 */
#include "SettingsFeature/SettingsCalendarClient.hpp"

#include "KestrovaneShared/Callables/OnceCallable.hpp"

namespace kestrovane {

SettingsCalendarClient SettingsCalendarClient::inert() {
    return {
        .accessStatus = [] { return SettingsCalendarAccessStatus::unavailable; },
        .requestAccess = [](OnceCallable<void(bool)> completion) { completion(false); },
        .availableCalendars =
            [](OnceCallable<void(std::vector<SettingsCalendarDescriptor>)> completion) { completion({}); },
        .openPrivacySettings =
            [](OnceCallable<void(std::optional<std::string>)> completion) {
                // A text here means failure, so the caller has a reason to show.
                completion("There is no calendar store to open.");
            },
    };
}

} // namespace kestrovane
