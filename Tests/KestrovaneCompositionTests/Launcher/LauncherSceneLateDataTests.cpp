#include "ImportedExtensionPanelHarness.hpp"

#include "Support/HTTP/LocalHTTPServer.hpp"

#include <httplib.h>

#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The "late-data" fixture: views whose data arrives after they first show, a list
// that matches the search text itself, and a list whose news fail to load, all
// read from `server`, which fails every request.
class LauncherSceneLateDataTests : public ImportedExtensionPanelHarness {
protected:
    LauncherSceneLateDataTests() : ImportedExtensionPanelHarness("late-data") {}

    void setUpGui() override {
        ImportedExtensionPanelHarness::setUpGui();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        const auto saved =
            platform->coordinator->savePreferences({.summary = *extension, .values = {{"server", server.origin()}}});
        ASSERT_TRUE(saved.is<StorePreferenceEvent::Saved>());
    }

    [[nodiscard]] LauncherSceneFooterValue footer() const { return scene().footer(); }

    LocalHTTPServer server{[](httplib::Server& routes) {
        routes.Get(".*", [](const httplib::Request&, httplib::Response& response) {
            response.status = 503;
            response.set_content("busy", "text/plain");
        });
    }};
};

} // namespace

// The program answers after the first render: the row, and the detail it opens,
// show its answer, not "Uptime: undefined".
TEST_F(LauncherSceneLateDataTests, ADetailFilledByAProgramShowsItsAnswerOnceItArrives) {
    openCommand("uptime");
    ASSERT_TRUE(until([&] { return rowTitles() == std::vector<std::string>{"Uptime"}; }));
    press(Qt::Key_Return);
    ASSERT_TRUE(until([&] { return shownDetail() && shownDetail()->starts_with("Uptime: up"); }))
        << shownDetail().value_or("no detail");
    EXPECT_EQ(scene().presentation().destination.toStdString(), "detail");
    EXPECT_FALSE(f.assembly->sceneModel().destinations.detailDocument()->isLoading);
}

// The fetch fails: the failure is told in the footer, and the detail stops loading.
TEST_F(LauncherSceneLateDataTests, ADetailWhoseFetchFailsToldTheFailureAndStopsLoading) {
    openCommand("service status");
    ASSERT_TRUE(until([&] { return footer().executionFeedbackPhase == QStringLiteral("failure"); }));
    EXPECT_TRUE(footer().executionFeedbackTitle.startsWith(QStringLiteral("Could not load the data")))
        << footer().executionFeedbackTitle.toStdString();
    ASSERT_EQ(rowTitles(), std::vector<std::string>{"Service Status"});
    press(Qt::Key_Return);
    ASSERT_TRUE(until([&] { return shownDetail().has_value(); }));
    EXPECT_EQ(shownDetail(), "Loading...");
    EXPECT_FALSE(f.assembly->sceneModel().destinations.detailDocument()->isLoading) << "nothing is loading any more";
}

// The command matches "art" against what its symbols stand for: its rows show as it
// orders them, where the launcher's own matching would find none.
TEST_F(LauncherSceneLateDataTests, AListThatFiltersItselfShowsItsOwnMatchesInItsOwnOrder) {
    openCommand("symbols");
    ASSERT_TRUE(until([&] { return rowTitles().size() == 4U; }));
    f.type("art");
    ASSERT_TRUE(until([&] {
        return rowTitles() == std::vector<std::string>{"Sculpture", "Palette"};
    })) << "shown: "
        << rowTitles().size() << " rows";
    EXPECT_EQ(selectedTitle(), "Sculpture");
}

// The news fail to load after the list first showed: the failure is told in the
// footer, never as a row, and Return runs the first row's own action.
TEST_F(LauncherSceneLateDataTests, AFailureWhileAListLoadsIsToldInTheFooterAndTheFirstRowStaysSelected) {
    openCommand("news");
    ASSERT_TRUE(until([&] { return footer().executionFeedbackPhase == QStringLiteral("failure"); }));
    EXPECT_EQ(footer().executionFeedbackTitle.toStdString(), "Could not load the news — The server answered 503");
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"Welcome back"});
    EXPECT_EQ(selectedTitle(), "Welcome back");
    press(Qt::Key_Return);
    ASSERT_TRUE(until([&] { return !copied.empty(); }));
    EXPECT_EQ(copied, std::vector<std::string>{"Welcome back"});
}
