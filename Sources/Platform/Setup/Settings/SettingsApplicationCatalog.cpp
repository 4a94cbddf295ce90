/*
 * Offers the calendar and browser choices that are installed, by checking two fixed candidate
 * tables against a lookup supplied by the caller. Each client call walks its table afresh, so an
 * application installed meanwhile appears on the next call if the lookup finds it.
 */
#include "Platform/Setup/Settings/SettingsApplicationCatalog.hpp"

#include <array>
#include <span>
#include <utility>

namespace kestrovane::SettingsApplicationCatalog {
namespace {

using Candidate = std::pair<const char*, const char*>; // desktop-file id, title

constexpr std::array<Candidate, 4> calendarCandidates{{
    {"org.gnome.Calendar.desktop", "Calendar"},
    {"org.kde.kalendar.desktop", "Kalendar"},
    {"org.gnome.Evolution.desktop", "Evolution"},
    {"thunderbird.desktop", "Thunderbird"},
}};

constexpr std::array<Candidate, 6> browserCandidates{{
    {"firefox-esr.desktop", "Firefox ESR"},
    {"firefox.desktop", "Firefox"},
    {"chromium.desktop", "Chromium"},
    {"google-chrome.desktop", "Google Chrome"},
    {"brave-browser.desktop", "Brave Browser"},
    {"microsoft-edge.desktop", "Microsoft Edge"},
}};

std::vector<InstalledApplicationOption> installed(std::span<const Candidate> candidates,
                                                  const ApplicationPath& applicationPath) {
    // The system default needs no lookup and comes first, so the list has an entry even when no
    // candidate is found.
    std::vector<InstalledApplicationOption> options{InstalledApplicationOption::systemDefault()};
    for (const auto& [id, title] : candidates) {
        // A candidate without a path is left out; the rest keep the table's order, so reordering a
        // table reorders the choices.
        if (auto path = applicationPath(id)) {
            options.push_back({id, title, id, std::move(path)});
        }
    }
    return options;
}

} // namespace

// Both closures own a copy of the lookup, so the client does not depend on this argument's
// lifetime.
SettingsApplicationCatalogClient client(ApplicationPath applicationPath) {
    return {
        .calendarApplications = [applicationPath] { return installed(calendarCandidates, applicationPath); },
        .browserApplications = [applicationPath] { return installed(browserCandidates, applicationPath); },
    };
}

} // namespace kestrovane::SettingsApplicationCatalog
