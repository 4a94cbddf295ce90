#include "SettingsFeature/Views/CalendarPaneAdapter.hpp"
#include "SettingsFeature/Views/SettingsView.hpp"

#include "SettingsFeatureTests/SettingsModelHarness.hpp"
#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QuickTestScene.hpp"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The whole settings window on its Calendar pane, over a calendar source that answers
// later, as the calendar files' reader does.
class CalendarPaneViewTests : public QtGuiTest {
protected:
    void setUpGui() override {
        scene = std::make_unique<QuickTestScene>();
        QObject::connect(&scene->engine(), &QQmlEngine::warnings,
                         [this](const QList<QQmlError>& raised) { warnings += raised; });
        QString error;
        view = SettingsView::make(scene->engine(), {.model = *harness.model, .beep = [] {}}, error);
        ASSERT_NE(view.root, nullptr) << error.toStdString();
        ASSERT_TRUE(scene->show(std::move(view.root), QSize(890, 770)));
    }

    // The calendars read so far arrive.
    void answerCalendars() {
        for (auto& completion : std::exchange(harness.pendingCalendars, {})) {
            completion({{.id = "w", .title = "Work", .sourceTitle = "work.ics", .color = {1, 0, 0, 1}}});
        }
        QCoreApplication::processEvents();
    }

    [[nodiscard]] std::string warningText() const {
        std::string text;
        for (const auto& warning : warnings) {
            text += warning.toString().toStdString() + "\n";
        }
        return text;
    }

    SettingsHarness harness;
    std::unique_ptr<QuickTestScene> scene;
    SettingsView view;
    QList<QQmlError> warnings;
};

} // namespace

// Each calendar page reloads the calendars as it shows; the page that starts a reload
// while the route turns to it does so without a binding loop.
TEST_F(CalendarPaneViewTests, OpeningEachCalendarPageReloadsWithoutABindingLoop) {
    view.adapter->select(QStringLiteral("pane:calendar"));
    QCoreApplication::processEvents();
    ASSERT_EQ(harness.pendingCalendars.size(), 1U) << "the pane's own page reloads as it shows";
    answerCalendars();
    auto& pane = *view.adapter->calendar();
    ASSERT_FALSE(pane.isLoading());

    for (int round = 0; round < 2; ++round) {
        pane.showEnabledCalendars();
        QCoreApplication::processEvents();
        EXPECT_TRUE(pane.isLoading()) << "Enabled Calendars reloads as it opens";
        answerCalendars();
        view.adapter->back();
        QCoreApplication::processEvents();
        EXPECT_TRUE(pane.isLoading()) << "the pane's page reloads again as it comes back";
        answerCalendars();
    }
    EXPECT_TRUE(warnings.isEmpty()) << warningText();
}
