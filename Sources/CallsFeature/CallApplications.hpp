#pragma once

#include <string>
#include <vector>

namespace kestrovane {

// The applications whose calls can be muted, as the accessibility bus names them
// (compared without case).
struct CallApplications {
    // A browser that may show Google Meet; its calls are told apart by `id`.
    struct Browser {
        std::vector<std::string> applicationNames;
        std::string id;          // "<id>-google-meet" names its devices
        std::string displayName; // "Google Meet (<displayName>)"
    };

    std::vector<std::string> slackApplicationNames;
    std::vector<Browser> browsers; // searched in this order

    // Slack's desktop application; Firefox, Chromium and Google Chrome.
    [[nodiscard]] static CallApplications standard() {
        return {.slackApplicationNames = {"Slack"},
                .browsers = {{{"Firefox"}, "firefox", "Firefox"},
                             {{"Chromium"}, "chromium", "Chromium"},
                             {{"Google Chrome"}, "chrome", "Chrome"}}};
    }
};

} // namespace kestrovane
