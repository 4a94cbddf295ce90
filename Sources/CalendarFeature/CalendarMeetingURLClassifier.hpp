#pragma once

#include "KestrovaneShared/Addresses/URL.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Which link of an event joins a meeting: a meeting application's own scheme,
// or a web address on a video-meeting service's host or any host under it.
namespace kestrovane::CalendarMeetingURLClassifier {

[[nodiscard]] const std::set<std::string>& meetingSchemes();
// Lower-case, in alphabetical order.
[[nodiscard]] const std::vector<std::string>& meetingHosts();

[[nodiscard]] bool isMeetingURL(const URL& url);

// The first meeting link among `candidates`, in their order.
[[nodiscard]] std::optional<URL> firstMeetingURL(const std::vector<URL>& candidates);

} // namespace kestrovane::CalendarMeetingURLClassifier
