#include "LauncherFeature/Views/LauncherViewModel.hpp"

#include "ViewsTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using ViewsTestSupport::listCommand;

namespace {

// A launcher as the view sees it, changed by the test.
class FakeLauncher {
public:
    [[nodiscard]] LauncherViewSource source() {
        return {
            [this] { return commands; },
            [this] { return selectedID; },
            [this] { return query; },
            [this] { return status; },
            [this](std::string text) { writtenQueries.push_back(std::move(text)); },
            [this](const LauncherKeyIntent& intent, std::function<void()> dismissAfterRun) {
                intents.push_back(intent);
                dismissAfterRun();
                return true;
            },
            [this](std::function<void()> refresh) {
                changed = std::move(refresh);
                std::vector<SignalConnection> connections;
                connections.emplace_back([this] { changed = [] {}; });
                return connections;
            },
        };
    }

    std::vector<LauncherCommand> commands;
    std::optional<std::string> selectedID;
    std::string query;
    std::string status;
    std::vector<std::string> writtenQueries;
    std::vector<LauncherKeyIntent> intents;
    std::function<void()> changed = [] {};
};

class LauncherViewModelTests : public ::testing::Test {
protected:
    void SetUp() override {
        ViewsTestSupport::viewsTestApplication();
        launcher.commands = {listCommand("app:mail", "Mail", "Application"), listCommand("app:maps", "Maps")};
        launcher.selectedID = "app:maps";
        launcher.query = "ma";
        launcher.status = "412 commands indexed";
        model = std::make_unique<LauncherViewModel>(launcher.source(), [this] { ++completedCommands; });
    }

    QString title(int row) const { return model->data(model->index(row), LauncherViewModel::TitleRole).toString(); }

    FakeLauncher launcher;
    int completedCommands = 0;
    std::unique_ptr<LauncherViewModel> model;
};

TEST_F(LauncherViewModelTests, ShowsTheDisplayedCommandsQuerySelectionAndStatus) {
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(title(0), "Mail");
    EXPECT_EQ(model->data(model->index(0), LauncherViewModel::SubtitleRole).toString(), "Application");
    EXPECT_EQ(model->selectedIndex(), 1);
    EXPECT_EQ(model->query(), "ma");
    EXPECT_EQ(model->statusText(), "412 commands indexed");
    EXPECT_EQ(model->roleNames().value(LauncherViewModel::TitleRole), "title");
}

TEST_F(LauncherViewModelTests, FollowsTheLauncherWhenItsSessionsChange) {
    int resets = 0;
    int rowChanges = 0;
    int selection = 0;
    int query = 0;
    QObject::connect(model.get(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(model.get(), &QAbstractItemModel::dataChanged, [&] { ++rowChanges; });
    QObject::connect(model.get(), &LauncherViewModel::selectedIndexChanged, [&] { ++selection; });
    QObject::connect(model.get(), &LauncherViewModel::queryChanged, [&] { ++query; });

    launcher.commands = {listCommand("app:mail", "Mail", "Application"), listCommand("app:maps", "Maps 2")};
    launcher.changed();
    EXPECT_EQ(resets, 0); // the same commands: only the changed row
    EXPECT_EQ(rowChanges, 1);
    EXPECT_EQ(title(1), "Maps 2");
    EXPECT_EQ(selection, 0);

    launcher.commands = {listCommand("app:maps", "Maps")};
    launcher.query = "map";
    launcher.selectedID = std::nullopt;
    launcher.changed();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->selectedIndex(), -1);
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(query, 1);

    launcher.changed();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(query, 1);
}

TEST_F(LauncherViewModelTests, WritesTheQueryAndRunsAClickedRowAsAnIntent) {
    model->setQuery(QStringLiteral("mai"));
    EXPECT_EQ(launcher.writtenQueries, std::vector<std::string>{"mai"});

    model->activate(1);
    model->activate(2); // past the end: nothing
    ASSERT_EQ(launcher.intents.size(), 1U);
    EXPECT_EQ(launcher.intents.front(), LauncherKeyIntent(LauncherKeyIntents::ExecuteVisibleCommand{1}));
    EXPECT_EQ(completedCommands, 1);
}

} // namespace
