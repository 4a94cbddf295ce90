/*
 * Checks how deep link URLs are turned into actions: which destination they open, which settings
 * pane, and what to tell the user when nothing matches. The three functions are called separately
 * on the same URL, so their answers have to agree. A URL that yields no destination is either
 * explained by notFound() or, when it belongs to another scheme, passed over in silence.
 */
#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"

#include "SettingsFeature/Navigation/SettingsPane.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using Destination = KestrovaneDeepLinkDestination;

TEST(DeepLinkRouterTests, ReadsEachURLOfADeliveryInOrder) {
    struct Case {
        std::vector<std::string> urls;
        std::vector<Destination> expected;
    };
    // Results keep the order and the duplicates of the input, and unroutable URLs are dropped
    // without leaving a gap: in the long row eight of nine go and only settings remains. Scheme
    // and host are matched with case. The launcher ignores user, port, path, query and fragment,
    // while a settings path must be empty or name one known page exactly.
    const std::vector<Case> cases = {
        {{"kestrovane://settings", "kestrovane://launcher"}, {Destination::settings, Destination::launcher}},
        {{"kestrovane://launcher/some/path?query=1#top"}, {Destination::launcher}},
        {{"kestrovane://user@launcher:80"}, {Destination::launcher}},
        {{"kestrovane://launcher", "kestrovane://launcher"}, {Destination::launcher, Destination::launcher}},
        {{"kestrovane://settings/calendar", "kestrovane://settings/hotCorners/?from=tray", "kestrovane://settings/"},
         {Destination::settings, Destination::settings, Destination::settings}},
        {{"kestrovane://settings/bogus", "kestrovane://settings/calendar/extra", "kestrovane://settings/Calendar"}, {}},
        {{"kestrovane://Launcher", "kestrovane:launcher", "KESTROVANE://launcher", "https://launcher",
          "kestrovane://other", "kestrovane://", "launcher", "", "kestrovane://settings"},
         {Destination::settings}},
        {{}, {}},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(DeepLinkRouter::destinations(item.urls), item.expected);
    }
}

TEST(DeepLinkRouterTests, ALinkOfTheSchemeThatNamesNothingSaysWhatWasNotFound) {
    const std::string linksAdvice = "Kestrovane opens kestrovane://launcher and kestrovane://settings.";
    const std::string commandAdvice = "Links open only the launcher and Settings; run the command from the launcher.";
    const std::string pageAdvice =
        "Settings pages are general, clipboard, hotCorners, calculator, calendar, fileSearch, media and confetti.";
    // No expected value means there is nothing to report: the URL either opens something or is not
    // of this scheme.
    struct Case {
        std::string url;
        std::optional<DeepLinkNotFound> expected;
    };
    // Extension links are named by their path without the query, and without a path they count as
    // ordinary unknown links. Long URLs are shortened: 13 + 70 + 2 = 85 characters become the
    // first 13 + 67 = 80 and an ellipsis.
    const std::vector<Case> cases = {
        {"kestrovane://bogus", DeepLinkNotFound{"Link not found: kestrovane://bogus", linksAdvice}},
        {"kestrovane://SETTINGS", DeepLinkNotFound{"Link not found: kestrovane://SETTINGS", linksAdvice}},
        {"kestrovane:", DeepLinkNotFound{"Link not found: kestrovane:", linksAdvice}},
        {"kestrovane://extensions/acme-notes/search-notes?launchType=background",
         DeepLinkNotFound{"Extension command not found: acme-notes/search-notes", commandAdvice}},
        {"kestrovane://script-commands/backup", DeepLinkNotFound{"Extension command not found: backup", commandAdvice}},
        {"kestrovane://extensions", DeepLinkNotFound{"Link not found: kestrovane://extensions", linksAdvice}},
        {"kestrovane://" + std::string(70, 'a') + "\u00e9\u00e9",
         DeepLinkNotFound{"Link not found: kestrovane://" + std::string(67, 'a') + "\u2026", linksAdvice}},
        {"kestrovane://launcher/anything", std::nullopt},
        {"kestrovane://settings", std::nullopt},
        {"kestrovane://settings/fileSearch", std::nullopt},
        {"kestrovane://settings/bogus?x=1", DeepLinkNotFound{"Settings page not found: bogus", pageAdvice}},
        {"kestrovane://settings/calendar/extra",
         DeepLinkNotFound{"Settings page not found: calendar/extra", pageAdvice}},
        {"https://example.com", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(DeepLinkRouter::notFound(item.url), item.expected) << item.url;
    }
    // sentence() joins the title and the advice with a period and a space, so titles carry no
    // period of their own.
    EXPECT_EQ(DeepLinkRouter::notFound("kestrovane://bogus")->sentence(),
              "Link not found: kestrovane://bogus. " + linksAdvice);
}

TEST(DeepLinkRouterTests, ASettingsLinkNamesThePaneItOpensAt) {
    struct Case {
        std::string url;
        std::optional<SettingsPane> expected;
    };
    // Extra slashes and a fragment around the page name are ignored. A bare settings link and one
    // with an unknown page both give nullopt, so a caller needs notFound() to tell them apart. The
    // host must be settings: the same page name after launcher means nothing.
    const std::vector<Case> cases = {
        {"kestrovane://settings/calendar", SettingsPane::calendar},
        {"kestrovane://settings//hotCorners/#top", SettingsPane::hotCorners},
        {"kestrovane://settings", std::nullopt},
        {"kestrovane://settings/", std::nullopt},
        {"kestrovane://settings/bogus", std::nullopt},
        {"kestrovane://launcher/calendar", std::nullopt},
        {"https://settings/calendar", std::nullopt},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(DeepLinkRouter::settingsPage(item.url), item.expected) << item.url;
    }
}
