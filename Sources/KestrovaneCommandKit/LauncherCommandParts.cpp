/*
 * Completes a command's identity and hashes the small records that travel with a command. The
 * hashes cover the same fields as each record's defaulted equality, so equal records hash alike. A
 * field added to a record joins its equality by itself but has to be added to the hash here by
 * hand.
 */
#include "KestrovaneCommandKit/LauncherCommandParts.hpp"

namespace kestrovane {

std::string_view name(LauncherCommandUsageTrackingPolicy policy) {
    switch (policy) {
    case LauncherCommandUsageTrackingPolicy::eligible:
        return "eligible";
    case LauncherCommandUsageTrackingPolicy::excluded:
        return "excluded";
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return {};
}

// The fallback reads this->id because the parameter has already been moved from. That relies on id
// being declared before usageKey, as members are initialised in declaration order. With id "app:x"
// and no key, usageKey becomes "app:x"; a key that is given but empty is kept as empty.
LauncherCommandIdentity::LauncherCommandIdentity(std::string id, CommandCategory category,
                                                 std::optional<std::string> sectionTitle,
                                                 std::optional<std::string> sectionSubtitle,
                                                 std::optional<std::string> usageKey,
                                                 LauncherCommandUsageTrackingPolicy usageTrackingPolicy)
    : id(std::move(id)), category(category), sectionTitle(std::move(sectionTitle)),
      sectionSubtitle(std::move(sectionSubtitle)), usageKey(usageKey ? std::move(*usageKey) : this->id),
      usageTrackingPolicy(usageTrackingPolicy) {}

} // namespace kestrovane

using kestrovane::hashing::of;

std::size_t std::hash<kestrovane::LauncherCommandIdentity>::operator()(
    const kestrovane::LauncherCommandIdentity& value) const noexcept {
    return of(value.id, value.category, value.sectionTitle, value.sectionSubtitle, value.usageKey,
              value.usageTrackingPolicy);
}

// Two commands running the same action hash apart when only one of them hides the launcher, as
// they also compare unequal.
std::size_t std::hash<kestrovane::LauncherCommandExecution>::operator()(
    const kestrovane::LauncherCommandExecution& value) const noexcept {
    return of(value.action, value.dismissesLauncher);
}

std::size_t std::hash<kestrovane::LauncherCommandPrimaryAction>::operator()(
    const kestrovane::LauncherCommandPrimaryAction& value) const noexcept {
    return of(value.id, value.title, value.systemImage, value.subtitle);
}

std::size_t std::hash<kestrovane::LauncherCommandCalendarMetadata>::operator()(
    const kestrovane::LauncherCommandCalendarMetadata& value) const noexcept {
    return of(value.startDate, value.endDate, value.meetingURL, value.location, value.calendarTitle,
              value.attendeeEmails);
}
