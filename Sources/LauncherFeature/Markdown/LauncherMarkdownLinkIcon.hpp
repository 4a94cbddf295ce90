#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace kestrovane {

// The small icon drawn in front of a link: a symbol chosen from the address, or
// the AI-assistant vendor's favicon with a symbol shown until it has loaded.
struct LauncherMarkdownLinkIcon {
    struct System {
        std::string name;
        bool operator==(const System&) const = default;
    };
    struct Remote {
        std::string url;
        std::string fallbackSystemName;
        bool operator==(const Remote&) const = default;
    };

    std::variant<System, Remote> icon;

    [[nodiscard]] static LauncherMarkdownLinkIcon forURL(std::string_view address);
    // An https address on one of the vendor's domains or their subdomains.
    [[nodiscard]] static bool isVendorHost(std::string_view address);
    [[nodiscard]] static const std::string& vendorFaviconURL();

    bool operator==(const LauncherMarkdownLinkIcon&) const = default;
};

// Whether a link from a document may be opened: http, https and mailto only, so a
// document cannot run scripts or open local files through its links.
[[nodiscard]] bool isOpenableMarkdownLink(std::string_view address);

} // namespace kestrovane
