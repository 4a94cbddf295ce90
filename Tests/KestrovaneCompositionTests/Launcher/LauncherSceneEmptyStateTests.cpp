#include "LauncherScenePanelHarness.hpp"

#include "Support/Qt/ShownItems.hpp"

#include <QQuickItem>

#include <chrono>
#include <string>

using namespace kestrovane;
using namespace kestrovane::test;
using namespace std::chrono_literals;

namespace {

class LauncherSceneEmptyStateTests : public LauncherScenePanelHarness {
protected:
    // Types `query` and lets only its ranking run: the file search still waits.
    void typeBeforeTheFileSearch(const std::string& query) {
        f.model().stateProjection().setQuery(query);
        f.main.advance(55ms);
        f.settle();
        QCoreApplication::processEvents();
        drawNow();
    }

    // Lets the file search of the typed text run and answer.
    void letTheFileSearchAnswer() {
        f.main.advance(180ms);
        f.settle();
        settle();
    }

    [[nodiscard]] bool saysNothingFound() const {
        return !shownItems(*root, [](const QQuickItem& item) {
                    return isA(item, "LauncherCommandListEmptyStateView");
                }).empty();
    }
    [[nodiscard]] bool showsRows() const {
        return !shownItems(*root, [](const QQuickItem& item) { return isA(item, "LauncherCommandRowView"); }).empty();
    }
};

} // namespace

// "No commands found" waits for the file search: a file it finds shows without the
// empty state before it, and a text that finds nothing says so once it has answered.
TEST_F(LauncherSceneEmptyStateTests, NothingFoundWaitsForTheFileSearchToAnswer) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();

    typeBeforeTheFileSearch("budget-2025");
    EXPECT_FALSE(saysNothingFound()) << "the file search has not answered yet";
    letTheFileSearchAnswer();
    EXPECT_TRUE(showsRows()) << "the file it found";
    EXPECT_FALSE(saysNothingFound());

    typeBeforeTheFileSearch("qqqzzz");
    EXPECT_FALSE(saysNothingFound()) << "the file search has not answered yet";
    letTheFileSearchAnswer();
    EXPECT_TRUE(saysNothingFound()) << "nothing was found, and nothing more is coming";
}
