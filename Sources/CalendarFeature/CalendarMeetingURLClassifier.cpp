/*
 * Decides whether a link joins a video meeting, first by its scheme and then, for http and https,
 * by its host. Both lists are constant data built on first use, and firstMeetingURL applies the
 * test of isMeetingURL to the candidates in order. No other state is kept between calls.
 */
#include "CalendarFeature/CalendarMeetingURLClassifier.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <algorithm>

namespace kestrovane::CalendarMeetingURLClassifier {
const std::set<std::string>& meetingSchemes() {
    static const std::set<std::string> schemes = {"facetime", "facetime-audio", "msteams", "skype",
                                                  "webex",    "zoommtg",        "zoomus"};
    return schemes;
}

const std::vector<std::string>& meetingHosts() {
    static const std::vector<std::string> hosts = {
        "8x8.vc",          "anymeeting.com",       "app.chime.aws",
        "around.co",       "bluejeans.com",        "gotomeet.me",
        "gotomeeting.com", "join.skype.com",       "meet.google.com",
        "meet.jit.si",     "meetings.dialpad.com", "meetings.ringcentral.com",
        "teams.live.com",  "teams.microsoft.com",  "teams.microsoft.us",
        "webex.com",       "whereby.com",          "zoom.com",
        "zoom.us",         "zoomgov.com",
    };
    return hosts;
}

bool isMeetingURL(const URL& url) {
    if (url.scheme().empty()) {
        return false;
    }
    // The listed schemes are lower-case and the set lookup is exact, so without lowering,
    // "ZoomMtg" would miss "zoommtg".
    const auto scheme = text::lowercased(url.scheme());
    if (meetingSchemes().contains(scheme)) {
        return true;
    }
    const auto host = url.host();
    if ((scheme != "http" && scheme != "https") || !host) {
        return false;
    }
    const auto lowered = text::lowercased(*host);
    return std::any_of(meetingHosts().begin(), meetingHosts().end(),
                       [&](const std::string& listed) { return isHostOrSubdomain(lowered, listed); });
}

std::optional<URL> firstMeetingURL(const std::vector<URL>& candidates) {
    const auto found = std::find_if(candidates.begin(), candidates.end(), isMeetingURL);
    return found == candidates.end() ? std::nullopt : std::optional(*found);
}

} // namespace kestrovane::CalendarMeetingURLClassifier
