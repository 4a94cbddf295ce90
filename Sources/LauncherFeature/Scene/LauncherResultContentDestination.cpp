/*
 * Hashes a destination in two steps: visiting the variant picks the payloadHash overload for the
 * active case, and the result is then combined with the case's index.
 */
#include "LauncherFeature/Scene/LauncherResultContentDestination.hpp"

namespace {

using Destination = kestrovane::LauncherResultContentDestination;

std::size_t payloadHash(const Destination::Auth& auth) {
    return std::hash<kestrovane::CommandAuthDocument>{}(auth.document);
}
std::size_t payloadHash(const Destination::Form& form) {
    return std::hash<kestrovane::CommandFormDocument>{}(form.document);
}
std::size_t payloadHash(const Destination::Detail& detail) {
    return std::hash<kestrovane::CommandDetailDocument>{}(detail.document);
}
std::size_t payloadHash(const Destination::Tracking& tracking) {
    return std::hash<kestrovane::LauncherCommand>{}(tracking.command);
}
// The transition id is the list's whole payload, so equal ids hash alike whatever rows the list
// shows.
std::size_t payloadHash(const Destination::List& list) {
    return std::hash<std::string>{}(list.transitionID);
}

} // namespace

std::size_t std::hash<Destination>::operator()(const Destination& destination) const noexcept {
    const auto payload = std::visit([](const auto& value) { return payloadHash(value); }, destination.value);
    // Without the index, two cases whose payloads hash alike would collide, though they never
    // compare equal.
    return kestrovane::hashing::of(destination.value.index(), payload);
}
