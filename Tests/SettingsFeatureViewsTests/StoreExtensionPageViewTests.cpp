/*
 * Builds a settings window around a model holding one installed extension and checks how a blocked
 * command is drawn beside one that runs. Setup fills the harness, reloads the model, loads the
 * view into a scene and selects the extension's page. The test then finds items by their visible
 * properties and compares their state and geometry.
 */
#include "SettingsFeature/Views/SettingsView.hpp"
#include "SettingsFeature/Views/SettingsViewAdapter.hpp"

#include "SettingsFeatureTests/SettingsModelHarness.hpp"
#include "StoreFeature/Import/RaycastCommandBlocks.hpp"
#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QuickTestScene.hpp"
#include "Support/Qt/ShownItems.hpp"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

constexpr auto missingSource = "Its source file src/search.tsx, .ts, .jsx or .js is missing from the extension.";

// The whole settings window on the page of an extension whose "Search" command has no
// source file, beside a "Copy" command that runs.
class StoreExtensionPageViewTests : public QtGuiTest {
protected:
    void setUpGui() override {
        auto search = command("search", "Search");
        search.nativeRuntime = RaycastCommandBlocks::blocked(missingSource);
        // The extension has to be in place before the reload, since the snapshot is what brings it
        // into the model the view is built on.
        harness.installed = {extension("notes", {command("copy", "Copy"), search})};
        harness.model->reloadSnapshot();
        scene = std::make_unique<QuickTestScene>();
        QString error;
        view = SettingsView::make(scene->engine(), {.model = *harness.model, .beep = [] {}}, error);
        ASSERT_NE(view.root, nullptr) << error.toStdString();
        // The scene takes over the root item here, so view.root is empty afterwards and lookups go
        // through scene->root().
        ASSERT_TRUE(scene->show(std::move(view.root), QSize(890, 770)));
        view.adapter->select(QStringLiteral("store-extension:notes"));
        // Selecting does not promise that the page is there at once, so events run until the
        // runnable command's switch shows up.
        ASSERT_TRUE(processEventsUntil([this] { return commandSwitch("Enable Copy") != nullptr; }));
    }

    // The shown item whose `property` reads `value`.
    [[nodiscard]] QQuickItem* shownWith(const char* property, const QString& value) const {
        // An item without the property reads as an empty string, so it cannot match the non-empty
        // values looked for here. With several matches the first one is returned, with none null.
        const auto found = shownItems(
            *scene->root(), [&](const QQuickItem& item) { return item.property(property).toString() == value; });
        return found.empty() ? nullptr : found.front();
    }

    [[nodiscard]] QQuickItem* commandSwitch(const QString& title) const {
        const auto found = shownItems(*scene->root(), [&](const QQuickItem& item) {
            return isA(item, "SettingsSwitch") && item.property("title").toString() == title;
        });
        return found.empty() ? nullptr : found.front();
    }

    // Members are destroyed in reverse order: the view goes first, then the scene with its engine,
    // and last the harness whose model the view refers to.
    SettingsHarness harness;
    std::unique_ptr<QuickTestScene> scene;
    SettingsView view;
};

} // namespace

TEST_F(StoreExtensionPageViewTests, ACommandThatCannotRunShowsWhyAndItsSwitchRestsOff) {
    const auto* reason = shownWith("text", QString::fromUtf8(missingSource));
    ASSERT_NE(reason, nullptr) << "the reason shows on the command's row";
    const auto* title = shownWith("text", QStringLiteral("Search"));
    ASSERT_NE(title, nullptr);
    // Scene y grows downwards, so a larger top means lower on the page.
    EXPECT_GT(sceneFrame(*reason).top(), sceneFrame(*title).top()) << "under the title";

    const auto* search = commandSwitch("Enable Search");
    const auto* copy = commandSwitch("Enable Copy");
    ASSERT_NE(search, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(search->isEnabled());
    EXPECT_FALSE(search->property("checked").toBool());
    // The runnable command is the control: it shows that the switch is off because of the block
    // and not because of the page as a whole.
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(copy->property("checked").toBool());
    EXPECT_FALSE(sceneFrame(*reason).intersects(sceneFrame(*search))) << "the reason leaves room for the switch";
}
