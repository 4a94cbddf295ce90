#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"

#include "LauncherFeature/Search/LauncherSearchSession.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneListModel.hpp"
#include "LauncherFeature/Views/Publication/LauncherSceneViewActions.hpp"
#include "LauncherFeature/Views/ResultList/LauncherCommandListController.hpp"
#include "LauncherScenePanelAssembly.hpp"
#include "Support/Qt/QtGuiTest.hpp"

#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The result list's command rows in order: each one's model row and command id.
std::vector<std::pair<int, QString>> listedCommands(const LauncherScenePublication& scene) {
    const auto* model = scene.commandList()->model();
    const auto roles = model->roleNames();
    std::vector<std::pair<int, QString>> commands;
    for (int row = 0; row < model->count(); ++row) {
        if (model->index(row).data(roles.key("kind")) == QStringLiteral("row")) {
            commands.emplace_back(row, model->index(row).data(roles.key("scrollID")).toString());
        }
    }
    return commands;
}

// The launcher assembly behind the real panel controller, whose hosted view is the
// scene publication: key presses go through the panel's translation, the scene's
// key bridge and router, and then the model. The calculator answers "12*3" inline,
// above an application that matches it too.
class ScenePanelFixture : public QtGuiTest, protected LauncherScenePanelAssembly {
protected:
    void setUpGui() override {
        writeFile(f.root.path() / "data/applications/org.example.Sum.desktop",
                  "[Desktop Entry]\nType=Application\nName=Sum 12*3 Sheets\nExec=sum\n");
        sumID = "app:" + (f.root.path() / "data/applications/org.example.Sum.desktop").string();
        prepare([this](LauncherViewKeyBridge& keys, LauncherViewLifecycleBridge& lifecycle,
                       std::function<void()> completed) {
            auto view = std::make_unique<QQuickItem>();
            scene =
                new LauncherScenePublication({f.assembly->sceneModel(), f.assembly->searchResults(), f.main, &keys,
                                              &lifecycle, std::move(completed), accessoryDates(), schedule(f.clock)},
                                             view.get());
            return view;
        });
    }

    void TearDown() override { controller.reset(); }

    // Whether the panel consumed the key; only the model's own work is settled.
    bool pressIsConsumed(Qt::Key key) {
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        const bool consumed = controller->handleKeyEvent(launcherKeyPress(event));
        f.settle();
        return consumed;
    }

    std::string sumID;
    LauncherScenePublication* scene = nullptr;
};

} // namespace

TEST_F(ScenePanelFixture, DownSelectsShowResultsUpRefocusesTheFieldAndReturnReveals) {
    ASSERT_NE(scene, nullptr);
    controller->show(LauncherPresentationRequest::Standard{});
    f.settle();
    animations.finishAll();
    EXPECT_TRUE(scene->searchIsFocused()); // presenting focused the surface's field

    f.type("12*3");
    EXPECT_EQ(scene->search().inlineResultID, QStringLiteral("calculator:12*3"));
    const auto listed = listedCommands(*scene);
    ASSERT_EQ(listed.size(), 1U); // the list below the answer holds the application only
    EXPECT_EQ(listed[0].second, QString::fromStdString(sumID));
    EXPECT_FALSE(scene->presentation().showsResultSurface);

    EXPECT_TRUE(pressIsConsumed(Qt::Key_Down));
    EXPECT_TRUE(scene->sceneState().isShowResultsSelected);
    EXPECT_EQ(scene->search().selectedCommandID, QStringLiteral("calculator:12*3")); // the model saw nothing

    scene->setSearchIsFocused(false); // the field lost focus meanwhile
    EXPECT_TRUE(pressIsConsumed(Qt::Key_Up));
    EXPECT_FALSE(scene->sceneState().isShowResultsSelected);
    EXPECT_TRUE(scene->searchIsFocused());

    EXPECT_TRUE(pressIsConsumed(Qt::Key_Down));
    EXPECT_TRUE(pressIsConsumed(Qt::Key_Return));
    EXPECT_TRUE(scene->sceneState().isInlineResultsExpanded);
    EXPECT_FALSE(scene->sceneState().isShowResultsSelected);
    EXPECT_TRUE(scene->presentation().showsResultSurface);
    EXPECT_EQ(scene->search().selectedCommandID, QString::fromStdString(sumID));
    EXPECT_TRUE(scene->searchIsFocused());

    // Expanded, the scene leaves the keys to the model again.
    EXPECT_TRUE(pressIsConsumed(Qt::Key_Up));
    EXPECT_EQ(scene->search().selectedCommandID, QStringLiteral("calculator:12*3"));
}

// The surfaces' text is measured in the views' fonts.
using LauncherScenePublicationTests = QtGuiTest;

TEST_F(LauncherScenePublicationTests, RebuildsOncePerTurnAndKeepsRowsAcrossAQueryChange) {
    AssemblyFixture f;
    f.model().start();
    f.settle();
    LauncherScenePublication scene({f.assembly->sceneModel(), f.assembly->searchResults(), f.main, nullptr, nullptr,
                                    [] {}, LauncherScenePanelAssembly::accessoryDates(),
                                    LauncherScenePanelAssembly::schedule(f.clock)});
    f.type("budget");
    const auto* list = scene.commandList()->model();
    const auto listed = listedCommands(scene);
    ASSERT_EQ(listed.size(), 2U);
    const QPersistentModelIndex application(list->index(listed[0].first));
    int searchChanges = 0;
    int resets = 0;
    QObject::connect(&scene, &LauncherScenePublication::searchChanged, [&] { ++searchChanges; });
    QObject::connect(list, &QAbstractItemModel::modelReset, [&] { ++resets; });

    // Several session changes in one turn: nothing is published until the turn ends, then once.
    f.model().stateProjection().setQuery("budge");
    scene.actions()->select(QString::fromStdString("file:" + f.budgetSheet.string()));
    EXPECT_EQ(searchChanges, 0);
    f.main.runUntilIdle();
    EXPECT_EQ(searchChanges, 1);
    EXPECT_EQ(scene.search().query, QStringLiteral("budge"));
    EXPECT_EQ(scene.search().selectedCommandID, QString::fromStdString("file:" + f.budgetSheet.string()));

    // The view writes each frame of the loading morph back; the surface follows it.
    scene.setLoadingMorphProgress(0.5);
    f.main.runUntilIdle();
    EXPECT_EQ(scene.presentation().searchSurfaceHeight, 70.5);

    f.type("budge");
    EXPECT_EQ(resets, 0);
    ASSERT_TRUE(application.isValid());
    EXPECT_EQ(application.data(list->roleNames().key("scrollID")).toString(),
              QString::fromStdString("app:" + f.budgetEntry.string()));
}
