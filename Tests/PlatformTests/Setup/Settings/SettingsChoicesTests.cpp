/*
 * Covers the values behind the settings' choosers: which installed applications are offered, how a
 * picked folder or desktop entry becomes a stored value, which rows a chooser answers with, and
 * how typed path text is split into a folder to list and a name begun. The application tests write
 * desktop entries into a temporary folder and scan it for real, while the others feed tables of
 * inputs to the code directly. No window is opened here.
 */
#include "Platform/DesktopEntry/DesktopApplicationCatalog.hpp"
#include "Platform/DesktopEntry/XdgEnvironment.hpp"
#include "Platform/Setup/Settings/FolderPathField.hpp"
#include "Platform/Setup/Settings/SettingsApplicationCatalog.hpp"
#include "Platform/Setup/Settings/SettingsChoiceValues.hpp"
#include "Platform/Setup/Settings/SettingsChooserViewModel.hpp"

#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"
#include "Support/TestFiles.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using kestrovane::test::writeFile;
namespace test = kestrovane::test;
namespace fs = std::filesystem;

namespace {

// Exec is sh so that the program can be found in the fixture's search path, whatever application
// the entry claims to be.
std::string applicationEntry(const std::string& name) {
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=sh\n";
}

// Keeps the order of the options, since the tests compare order as well as membership.
std::vector<std::string> ids(const std::vector<InstalledApplicationOption>& options) {
    std::vector<std::string> result;
    for (const auto& option : options) {
        result.push_back(option.id);
    }
    return result;
}

// The catalogue over the entries of a fixture folder.
struct FixtureApplications {
    kestrovane::test::TemporaryDirectory root;
    // The search path is fixed here instead of being taken from the environment of the test run,
    // so that sh resolves in the same places each time.
    XdgEnvironment environment = [] {
        XdgEnvironment searchingTheSystem;
        searchingTheSystem.executableSearchPath = {"/usr/bin", "/bin"};
        return searchingTheSystem;
    }();

    [[nodiscard]] fs::path folder() const { return root.path() / "applications"; }

    [[nodiscard]] SettingsApplicationCatalogClient catalog() const {
        // The lookup captures this, so the fixture must outlive the client. It scans the folder
        // again on each call and therefore sees entries written after the client was made.
        return SettingsApplicationCatalog::client([this](const std::string& id) -> std::optional<std::string> {
            for (const auto& application : DesktopApplicationCatalog::scan({folder().string()}, environment)) {
                if (application.desktopFileID == id) {
                    return application.path;
                }
            }
            return std::nullopt;
        });
    }
};

} // namespace

TEST(SettingsApplicationCatalogTests, WithNoCandidateInstalledOnlyTheSystemDefaultIsOffered) {
    FixtureApplications applications;
    // A text editor is installed but is a candidate for neither list, so each holds just the
    // system default.
    writeFile(applications.folder() / "org.gnome.TextEditor.desktop", applicationEntry("Text Editor"));
    const auto catalog = applications.catalog();
    EXPECT_EQ(catalog.calendarApplications(), std::vector{InstalledApplicationOption::systemDefault()});
    EXPECT_EQ(catalog.browserApplications(), std::vector{InstalledApplicationOption::systemDefault()});
}

TEST(SettingsApplicationCatalogTests, InstalledCandidatesFollowTheSystemDefaultInTheTablesOrder) {
    FixtureApplications applications;
    // Written in a different order from the one expected below: chromium comes first here but
    // second among the browsers, so the result cannot simply follow the order of writing.
    for (const auto* id : {"chromium", "firefox-esr", "brave-browser", "thunderbird", "org.gnome.Calendar"}) {
        writeFile(applications.folder() / (std::string(id) + ".desktop"), applicationEntry(id));
    }
    const auto catalog = applications.catalog();
    EXPECT_EQ(ids(catalog.browserApplications()),
              (std::vector<std::string>{"system", "firefox-esr.desktop", "chromium.desktop", "brave-browser.desktop"}));
    const auto calendars = catalog.calendarApplications();
    EXPECT_EQ(ids(calendars),
              (std::vector<std::string>{"system", "org.gnome.Calendar.desktop", "thunderbird.desktop"}));
    // The entry's own Name is "org.gnome.Calendar", yet the option is called "Calendar": the label
    // does not come from the file. The last field is the full path of the entry that was found.
    EXPECT_EQ(calendars[1],
              (InstalledApplicationOption{"org.gnome.Calendar.desktop", "Calendar", "org.gnome.Calendar.desktop",
                                          (applications.folder() / "org.gnome.Calendar.desktop").string()}));
}

TEST(SettingsChoiceValuesTests, AFolderIsKeptAbsoluteAndNormalUnlessItsNameIsNotUTF8) {
    // The "." goes, "projects/.." cancels out and the trailing slash is dropped, which leaves
    // /home/user/notes.
    EXPECT_EQ(SettingsChoiceValues::folder("/home/user/./projects/../notes/"),
              (std::variant<std::string, SettingsChoiceValues::RefusedFolder>("/home/user/notes")));
    // The root is the one path whose trailing slash must stay, as removing it would leave nothing.
    EXPECT_EQ(SettingsChoiceValues::folder("/"), (std::variant<std::string, SettingsChoiceValues::RefusedFolder>("/")));

    // The lone byte e9 is not valid UTF-8. The message shows the replacement character (ef bf bd)
    // in its place, so the text shown to the user is itself valid.
    const auto refused = SettingsChoiceValues::folder("/home/user/caf\xe9");
    ASSERT_TRUE(std::holds_alternative<SettingsChoiceValues::RefusedFolder>(refused));
    EXPECT_EQ(std::get<SettingsChoiceValues::RefusedFolder>(refused).message,
              "“caf\xef\xbf\xbd” cannot be used: its name is not valid UTF-8. Rename it and choose again.");
}

TEST(SettingsChoiceValuesTests, AnEntryBecomesAnIgnoredApplicationOrAPlayerByItsDesktopFileID) {
    FixtureApplications applications;
    writeFile(applications.folder() / "org.gnome.Rhythmbox3.desktop", applicationEntry("Rhythmbox"));
    const auto scanned = DesktopApplicationCatalog::scan({applications.folder().string()}, applications.environment);
    ASSERT_EQ(scanned.size(), 1U);
    const auto path = (applications.folder() / "org.gnome.Rhythmbox3.desktop").string();
    EXPECT_EQ(SettingsChoiceValues::ignoredApplication(scanned[0]),
              (ClipboardIgnoredApplication{"Rhythmbox", "org.gnome.Rhythmbox3.desktop", path}));
    // The entry supplies only the name and the ID; the three commands are filled in by the
    // conversion.
    EXPECT_EQ(SettingsChoiceValues::mediaApplication(scanned[0]),
              (MediaKeyForwardingApplication{"Rhythmbox", "org.gnome.Rhythmbox3.desktop", "playpause", "next track",
                                             "previous track"}));
}

TEST(SettingsChooserViewModelTests, AnswersOnceWithThePickedRowsInOrder) {
    // With three names, only rows 0 to 2 exist. Rows 2, 0, 2, 7, -1 therefore become 0, 2: sorted,
    // without the repeat and without the two out of range. When one choice is allowed, 1, 0 gives
    // 0, the lowest row and not the first one listed. An empty selection still gets an answer.
    struct Case {
        bool allowsMultiple;
        QVariantList rows;
        std::vector<std::size_t> picked;
    };
    const std::vector<Case> cases = {
        {true, {2, 0, 2, 7, -1}, {0, 2}},
        {false, {1, 0}, {0}},
        {true, {}, {}},
    };
    for (const auto& [allowsMultiple, rows, picked] : cases) {
        SettingsChooserViewModel model;
        std::vector<SettingsChooserAnswer> answers;
        model.present({.choosesFolder = false, .allowsMultiple = allowsMultiple, .applicationNames = {"A", "B", "C"}},
                      [&](SettingsChooserAnswer answer) { answers.push_back(std::move(answer)); });
        model.submitApplications(rows);
        // Cancelling after the submission must not produce a second answer, which the count below
        // checks.
        model.cancel();
        ASSERT_EQ(answers.size(), 1U);
        EXPECT_EQ(answers[0], SettingsChooserAnswer(picked));
    }
}

TEST(FolderPathFieldTests, TheTextListsTheFolderItNamesOrTheOneBeforeItsLastSlash) {
    kestrovane::test::TemporaryDirectory root;
    const auto home = root.path() / "home";
    fs::create_directories(home / "Projects" / "Alpha");
    // "~" is expanded from HOME, so it is pointed at the fixture's home for the length of the
    // test.
    const test::ScopedEnvironment homeVariable("HOME", home.string());
    const auto at = [&](const std::string& relative) { return (root.path() / relative).string(); };
    // A listing pairs the folder to show with the name begun in it. An existing folder lists
    // itself with an empty name, while "home/Proj" does not exist and so lists home with "Proj".
    // Only text naming an existing folder can be chosen. A missing parent, a relative path and
    // empty text list nothing.
    struct Case {
        std::string text;
        FolderPathField::Listing listing;
        std::optional<std::string> chosen;
    };
    const std::vector<Case> cases = {
        {at("home/Projects"), {at("home/Projects"), ""}, at("home/Projects")},
        {at("home/Projects/"), {at("home/Projects"), ""}, at("home/Projects")},
        {at("home/Proj"), {at("home"), "Proj"}, std::nullopt},
        {at("home/Projects/Al"), {at("home/Projects"), "Al"}, std::nullopt},
        {"~", {home.string(), ""}, home.string()},
        {"~/Projects/Alpha", {at("home/Projects/Alpha"), ""}, at("home/Projects/Alpha")},
        {"/", {"/", ""}, "/"},
        {at("missing/deeper"), {}, std::nullopt},
        {"relative/path", {}, std::nullopt},
        {"", {}, std::nullopt},
    };
    for (const auto& [text, listing, chosen] : cases) {
        EXPECT_EQ(FolderPathField::listing(text), listing) << text;
        EXPECT_EQ(FolderPathField::chosenFolder(text), chosen) << text;
    }
    // The subfolder entered replaces the name begun: "Pro" is dropped and "Projects" put in its
    // place. The closing slash makes the next listing show what is inside.
    EXPECT_EQ(FolderPathField::entering(FolderPathField::listing(at("home/Pro")), "Projects"),
              at("home/Projects") + "/");
    // Entering from the root must not double the slash.
    EXPECT_EQ(FolderPathField::entering({"/", ""}, "tmp"), "/tmp/");
}
