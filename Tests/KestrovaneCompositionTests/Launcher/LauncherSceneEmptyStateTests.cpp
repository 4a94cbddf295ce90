#include "LauncherScenePanelHarness.hpp"

#include "Support/Qt/ShownItems.hpp"

#include <QQuickItem>

#include <chrono>
#include <string>
#include <vector>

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
    // The texts the empty state shows, top to bottom.
    [[nodiscard]] std::vector<std::string> emptyStateTexts() const {
        std::vector<std::string> texts;
        for (auto* view :
             shownItems(*root, [](const QQuickItem& item) { return isA(item, "LauncherCommandListEmptyStateView"); })) {
            for (auto* text : shownItems(*view, [](const QQuickItem& item) { return item.inherits("QQuickText"); })) {
                texts.push_back(text->property("text").toString().toStdString());
            }
        }
        return texts;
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

// When nothing matches, the list says what the text was looked for in: files too
// only when the file search is on and has answered.
TEST_F(LauncherSceneEmptyStateTests, NothingFoundSaysWhatWasSearched) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();

    typeBeforeTheFileSearch("qqqzzz");
    letTheFileSearchAnswer();
    EXPECT_EQ(
        emptyStateTexts(),
        (std::vector<std::string>{"No results found", "Searched applications, commands and files. Try other words."}));

    f.defaults.setBool("fileSearch.isEnabled", false);
    typeBeforeTheFileSearch("qqqzzzz");
    letTheFileSearchAnswer();
    EXPECT_EQ(emptyStateTexts(), (std::vector<std::string>{
                                     "No commands found",
                                     "Searched applications and commands. Try an app name or an extension command."}));
}
