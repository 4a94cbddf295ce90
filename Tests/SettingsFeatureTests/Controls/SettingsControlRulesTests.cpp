/*
 * Checks the free functions and the update section content that turn settings state into texts,
 * indices and measures. The functions take plain values and return plain values, so the tests
 * share no state and can run in any order. Two themes recur: a title or value and its index must
 * agree on the same entry, and input that matches nothing gives either a stated fallback or an
 * empty optional. The scrolling, slider and sidebar cases also pin how results are clamped at both
 * ends.
 */
#include "SettingsFeature/Controls/SettingsControlRules.hpp"
#include "SettingsFeature/Controls/SoftwareUpdateSectionContent.hpp"

#include "KestrovaneShared/Time/LocalCalendar.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::SettingsControlRules;

TEST(SettingsControlRulesTests, LaunchAtLoginExplanationPrefersAnErrorAndTurnsRedForAnyError) {
    EXPECT_EQ(launchAtLoginExplanation("Enabled", std::nullopt),
              (Explanation{"Open Kestrovane automatically after signing in. Enabled.", false}));
    EXPECT_EQ(launchAtLoginExplanation("Off", std::string("The autostart folder is read-only.")),
              (Explanation{"The autostart folder is read-only.", true}));
    // An empty error is still an error: the text falls back to the status sentence, while the flag
    // follows the presence of the optional and not its length.
    EXPECT_EQ(launchAtLoginExplanation("Off", std::string()),
              (Explanation{"Open Kestrovane automatically after signing in. Off.", true}));
}

TEST(SettingsControlRulesTests, DropdownShowsTheFirstMatchingTitleOrNothing) {
    // The value "5" appears twice on purpose, so a lookup that kept the last match would return
    // "Five" and index 2.
    const std::vector<DropdownOption> options = {{"5", "5 minutes"}, {"10", "10 minutes"}, {"5", "Five"}};
    EXPECT_EQ(dropdownTitle(options, "5"), "5 minutes");
    EXPECT_EQ(dropdownTitle(options, "10"), "10 minutes");
    EXPECT_EQ(dropdownTitle(options, "7"), "");
    EXPECT_EQ(dropdownTitle({}, ""), "");
    EXPECT_EQ(dropdownIndex(options, "5"), 0U) << "the menu starts on the entry the label shows";
    EXPECT_EQ(dropdownIndex(options, "10"), 1U);
    // A missing value has no index at all; returning 0 would highlight an entry that the empty
    // label does not show.
    EXPECT_EQ(dropdownIndex(options, "7"), std::nullopt);
}

TEST(SettingsControlRulesTests, ApplicationPickerShowsTheFirstOptionWritingTheSelection) {
    const InstalledApplicationOption firefox{"firefox", "Firefox", "firefox.desktop", "/apps/firefox.desktop"};
    // Writes the same selection as the entry before it, so only the order in the list decides
    // which of the two is shown.
    const InstalledApplicationOption firefoxAgain{"firefox-2", "Firefox ESR", "firefox.desktop", "/apps/esr.desktop"};
    const InstalledApplicationOption iconWithoutApplication{"odd", "Odd", std::nullopt, "/apps/odd.desktop"};
    const std::vector<InstalledApplicationOption> options = {InstalledApplicationOption::systemDefault(), firefox,
                                                             firefoxAgain, iconWithoutApplication};
    struct Case {
        std::string selection;
        std::string title;
        std::optional<std::string> iconPath;
    };
    const std::vector<Case> cases = {
        {"", "System Default", std::nullopt},
        {"firefox.desktop", "Firefox", "/apps/firefox.desktop"},
        {"uninstalled.desktop", "System Default", std::nullopt},
    };
    // The title and the icon path are read from one selected option, so a fallback to the system
    // default also drops the icon.
    for (const auto& entry : cases) {
        const auto selected = selectedApplication(options, entry.selection);
        EXPECT_EQ(selected.title, entry.title) << entry.selection;
        EXPECT_EQ(applicationIconPath(selected), entry.iconPath) << entry.selection;
    }
    EXPECT_EQ(selectedApplicationIndex(options, "firefox.desktop"), 1U) << "the first of two writing it";
    EXPECT_EQ(selectedApplicationIndex(options, ""), 0U);
    // The title falls back to System Default for this selection, yet the index stays empty, so
    // callers must handle the two results separately.
    EXPECT_EQ(selectedApplicationIndex(options, "uninstalled.desktop"), std::nullopt);
    EXPECT_EQ(selectionValue(firefoxAgain), "firefox.desktop");
    EXPECT_EQ(selectionValue(InstalledApplicationOption::systemDefault()), "");
    // A path alone gives no icon: this option has one, but its third value is unset.
    EXPECT_EQ(applicationIconPath(iconWithoutApplication), std::nullopt);
    // The default entry is supplied even when the list does not contain it, so an empty list is
    // valid input.
    EXPECT_EQ(selectedApplication({}, "").title, "System Default");
}

TEST(SettingsControlRulesTests, MeasuresOfIconsAndPages) {
    // The ratio to the icon size is not constant: 9.92 / 16 is 0.62, while 11 / 20 is 0.55.
    EXPECT_DOUBLE_EQ(iconPlaceholderSymbolSize(16), 9.92);
    EXPECT_DOUBLE_EQ(iconPlaceholderSymbolSize(20), 11);
    // The width is capped at the second argument before 56 is taken off: 604 - 56 = 548 for a wide
    // page, 500 - 56 = 444 for a narrow one.
    EXPECT_DOUBLE_EQ(pageContentWidth(900, 604), 548);
    EXPECT_DOUBLE_EQ(pageContentWidth(604, 604), 548);
    EXPECT_DOUBLE_EQ(pageContentWidth(500, 604), 444);
}

TEST(SettingsControlRulesTests, ShortcutAndRemovalTexts) {
    EXPECT_EQ(removalConfirmationTitle(std::nullopt), "Remove extension?");
    StoreInstalledExtension notes;
    notes.title = "Notes";
    EXPECT_EQ(removalConfirmationTitle(notes), "Remove Notes?");
    EXPECT_EQ(recorderButtonTitle(true, "Off"), "Press shortcut...");
    EXPECT_EQ(recorderButtonTitle(false, "Off"), "Off");
    // The off state wins over a shortcut that is still set, so switching off need not erase it.
    EXPECT_EQ(shortcutText(false, KeyboardShortcutDescriptor::confettiShortcut), "Off");
    EXPECT_EQ(shortcutText(true, KeyboardShortcutDescriptor::confettiShortcut), "Shift+Super+C");
}

TEST(SettingsControlRulesTests, UpdateSectionFollowsTheSnapshot) {
    const auto calendar = LocalCalendar::make("Europe/Oslo", "en_US");
    // The calendar is dereferenced below, so the test has to stop here when the time zone or
    // locale cannot be loaded.
    ASSERT_TRUE(calendar.has_value());
    const auto unavailable = SoftwareUpdateSectionContent::make(SoftwareUpdateSnapshot::fallback(), *calendar);
    EXPECT_FALSE(unavailable.isAvailable);
    EXPECT_EQ(unavailable.unavailableReason, "Updates are not available in this build.");

    SoftwareUpdateSnapshot snapshot;
    snapshot.availability = SoftwareUpdateSnapshot::Available{.canCheck = false};
    snapshot.automaticallyDownloads = true;
    const auto checksOff = SoftwareUpdateSectionContent::make(snapshot, *calendar);
    EXPECT_TRUE(checksOff.isAvailable);
    EXPECT_FALSE(checksOff.isDownloadSwitchEnabled);
    EXPECT_TRUE(checksOff.automaticallyDownloads) << "the stored download setting still shows";
    EXPECT_FALSE(checksOff.isCheckEnabled);
    EXPECT_EQ(checksOff.checkSubtitle, "Keep Kestrovane up to date.");

    // The same snapshot is carried on, so the download setting is still true while the ability to
    // check, the automatic checks and the last check time change together.
    snapshot.availability = SoftwareUpdateSnapshot::Available{.canCheck = true};
    snapshot.automaticallyChecks = true;
    snapshot.lastCheck = WallTime(std::chrono::seconds(1'781'510'400)); // 2026-06-15 08:00 UTC
    const auto checked = SoftwareUpdateSectionContent::make(snapshot, *calendar);
    EXPECT_TRUE(checked.isDownloadSwitchEnabled);
    EXPECT_TRUE(checked.isCheckEnabled);
    // Oslo is two hours ahead of UTC in June, so 08:00 UTC reads 10:00. The character before AM is
    // a narrow no-break space, and an ordinary space would not compare equal.
    EXPECT_EQ(checked.checkSubtitle, "Last checked Jun 15, 2026, 10:00\u202fAM");
}

TEST(SettingsControlRulesTests, RemBasePixelsTakePlainDigitsFromOne) {
    EXPECT_EQ(remBasePixels("16"), 16);
    EXPECT_EQ(remBasePixels("1"), 1);
    EXPECT_EQ(remBasePixels("0"), std::nullopt);
    EXPECT_EQ(remBasePixels("-4"), std::nullopt);
    EXPECT_EQ(remBasePixels("1,000"), std::nullopt);
    EXPECT_EQ(remBasePixels("12px"), std::nullopt);
    EXPECT_EQ(remBasePixels("1.5"), std::nullopt);
    EXPECT_EQ(remBasePixels(""), std::nullopt);
    // A number too large for the result is refused rather than wrapped or cut to a maximum.
    EXPECT_EQ(remBasePixels("99999999999999999999999"), std::nullopt);
}

TEST(SettingsControlRulesTests, KeyboardFocusScrollsThePageTheLeastThatShowsTheControl) {
    // Content from 200 to 600 is in view, and the furthest scroll position is 1400 - 400 = 1000.
    const ScrolledPage page{.contentY = 200, .viewportHeight = 400, .contentHeight = 1400};
    struct Case {
        const char* name;
        double itemTop;
        double itemHeight;
        double contentY;
    };
    // With the margin of 16, an item below is aligned by its bottom: 650 + 30 + 16 - 400 = 296.
    // One above is aligned by its top: 120 - 16 = 104. An item that cannot fit also uses its top,
    // 700 - 16 = 684. Near the ends the raw results 1026 and -12 are clamped to 1000 and 0.
    const std::vector<Case> cases{
        {"already shown", 300, 30, 200},
        {"below the page", 650, 30, 296},
        {"above the page", 120, 30, 104},
        {"taller than the page shows its top", 700, 600, 684},
        {"near the end stops at the end", 1380, 30, 1000},
        {"near the start stops at the start", 4, 30, 0},
    };
    for (const auto& item : cases) {
        EXPECT_DOUBLE_EQ(revealedContentY(page, item.itemTop, item.itemHeight, 16), item.contentY) << item.name;
    }
    // Here the content height minus the viewport height is -200, so the upper limit must not fall
    // below 0.
    EXPECT_DOUBLE_EQ(revealedContentY({.contentY = 0, .viewportHeight = 500, .contentHeight = 300}, 250, 30, 16), 0)
        << "content shorter than the page never scrolls";
}

TEST(SettingsControlRulesTests, SliderLabelsSitCentredUnderTheirStops) {
    // Five stops on a 516-point slider with an 18-point handle: at 9, 133.5, 258, 382.5 and 507.
    const SliderStops stops{.count = 5, .sliderWidth = 516, .handleWidth = 18};
    EXPECT_DOUBLE_EQ(sliderStopLabelX(stops, 1, 40), 133.5 - 20);
    EXPECT_DOUBLE_EQ(sliderStopLabelX(stops, 2, 50), 258 - 25);
    EXPECT_DOUBLE_EQ(sliderStopLabelX(stops, 3, 30), 382.5 - 15);
    // Centring would give 9 - 15 = -6, which is clamped to 0.
    EXPECT_DOUBLE_EQ(sliderStopLabelX(stops, 0, 30), 0) << "the first label stays inside the slider";
    // Centring would give 507 - 30 = 477 and end at 537; the clamp moves it to 516 - 60 = 456.
    EXPECT_DOUBLE_EQ(sliderStopLabelX(stops, 4, 60), 456) << "the last label ends at the slider's end";
}

TEST(SettingsControlRulesTests, SidebarArrowsStepThroughTheVisibleEntriesAndStopAtTheEnds) {
    const std::vector<std::string> visible{"pane:general", "pane:clipboard", "store-extension:abc"};
    EXPECT_EQ(sidebarNeighbour(visible, "pane:general", 1), "pane:clipboard");
    EXPECT_EQ(sidebarNeighbour(visible, "pane:clipboard", 1), "store-extension:abc") << "into the Store section";
    EXPECT_EQ(sidebarNeighbour(visible, "store-extension:abc", 1), "store-extension:abc");
    EXPECT_EQ(sidebarNeighbour(visible, "pane:general", -1), "pane:general");
    // A step may overshoot: from index 1, -3 leads to -2 and is clamped to the first entry, so a
    // large step serves as a jump to the end.
    EXPECT_EQ(sidebarNeighbour(visible, "pane:clipboard", -3), "pane:general") << "Home";
    // A selection outside the list has no index to step from, so the direction picks the end:
    // forward enters at the first entry, backward at the last.
    EXPECT_EQ(sidebarNeighbour(visible, "pane:media", 1), "pane:general") << "a selection the search hides";
    EXPECT_EQ(sidebarNeighbour(visible, "pane:media", -1), "store-extension:abc");
    EXPECT_EQ(sidebarNeighbour({}, "pane:general", 1), std::nullopt);
}

TEST(SettingsControlRulesTests, TheKeyboardReachesAListedSidebarEntryAndFromATypedSearchItsFirstMatch) {
    using Arrival = SidebarArrival;
    const std::vector<std::string> matches{"pane:calculator", "pane:calendar"};
    struct Case {
        const char* name;
        std::vector<std::string> visible;
        std::string current;
        std::string search;
        Arrival arrival;
        std::optional<std::string> reached;
    };
    // Text in the search field sends the arrival to the first match, even if the selection is also
    // listed. With a blank search, spaces and line breaks included, the selection is kept. Any
    // other arrival keeps a listed selection and falls back to the first entry for a hidden one.
    const std::vector<Case> cases{
        {"Down from a typed search", matches, "pane:general", "cal", Arrival::fromSearchField, "pane:calculator"},
        {"the selection among the matches", matches, "pane:calendar", "cal", Arrival::fromSearchField,
         "pane:calculator"},
        {"Down from an empty search",
         {"pane:general", "pane:media"},
         "pane:media",
         "",
         Arrival::fromSearchField,
         "pane:media"},
        {"Down from a blank search",
         {"pane:general", "pane:media"},
         "pane:media",
         " \n",
         Arrival::fromSearchField,
         "pane:media"},
        {"Tab onto a listed selection", matches, "pane:calendar", "cal", Arrival::otherwise, "pane:calendar"},
        {"Tab onto a hidden selection", matches, "pane:general", "cal", Arrival::otherwise, "pane:calculator"},
        {"nothing matches", {}, "pane:general", "zzz", Arrival::fromSearchField, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sidebarEntryReached(c.visible, c.current, c.search, c.arrival), c.reached) << c.name;
    }
}
