#include "SettingsFeature/Views/ClipboardPaneAdapter.hpp"
#include "SettingsFeature/Views/SettingsViewAdapter.hpp"

#include "SettingsFeatureTests/SettingsModelHarness.hpp"
#include "Support/Qt/KeyboardDriving.hpp"
#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "Support/Qt/QuickTestScene.hpp"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The Clipboard page in a window, its history period slider driven as the user does.
class ClipboardRetentionSliderTests : public QtGuiTest {
protected:
    void setUpGui() override {
        scene = std::make_unique<QuickTestScene>();
        adapter = std::make_unique<SettingsViewAdapter>(SettingsViewInputs{.model = *harness.model, .beep = [] {}});
        adapter->clipboard()->releaseRetentionSlider(4);
        QQmlComponent component(&scene->engine());
        component.setData("import Kestrovane.Settings\nClipboardHistorySettingsPane {}",
                          QUrl(QStringLiteral("qrc:/slider-test.qml")));
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(page, nullptr) << component.errorString().toStdString();
        page->setProperty("pane", QVariant::fromValue(adapter->clipboard()));
        slider = page->findChild<QQuickItem*>(QStringLiteral("retentionSlider"));
        ASSERT_NE(slider, nullptr);
        ASSERT_TRUE(scene->show(std::move(page), QSize(654, 1400)));
        ASSERT_TRUE(processEventsUntil([this] { return slider->width() > 100; }));
    }

    // A point on the slider's track, from 0 (the left end) to 1 (the right end).
    [[nodiscard]] QPointF at(double fraction) const {
        return slider->mapToScene(QPointF(4 + fraction * (slider->width() - 8), slider->height() / 2));
    }

    void mouse(QEvent::Type type, QPointF position) {
        const auto button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const auto buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, position, position, scene->window().mapToGlobal(position), button, buttons,
                          Qt::NoModifier, QPointingDevice::primaryPointingDevice());
        QGuiApplication::sendEvent(&scene->window(), &event);
    }

    void key(Qt::Key key) { pressKey(scene->window(), key); }

    [[nodiscard]] long prunes() const {
        return std::count(harness.calls.begin(), harness.calls.end(), "enforceRetention");
    }

    [[nodiscard]] ClipboardHistoryRetention retention() const {
        return harness.model->clipboard().preferences().retention;
    }

    SettingsHarness harness;
    std::unique_ptr<SettingsViewAdapter> adapter;
    std::unique_ptr<QuickTestScene> scene;
    QQuickItem* slider = nullptr;
};

} // namespace

TEST_F(ClipboardRetentionSliderTests, ADragSavesOnTheWayAndPrunesOnceWhenLetGo) {
    const auto before = prunes();
    mouse(QEvent::MouseButtonPress, at(1));
    for (double fraction = 0.95; fraction >= 0; fraction -= 0.05) {
        mouse(QEvent::MouseMove, at(fraction));
    }
    EXPECT_EQ(retention(), ClipboardHistoryRetention::day);
    for (double fraction = 0.05; fraction <= 1.001; fraction += 0.05) {
        mouse(QEvent::MouseMove, at(fraction));
    }
    EXPECT_EQ(prunes(), before) << "nothing is deleted while the slider is held";
    mouse(QEvent::MouseButtonRelease, at(1));
    EXPECT_EQ(prunes(), before + 1);
    EXPECT_EQ(retention(), ClipboardHistoryRetention::forever);
}

TEST_F(ClipboardRetentionSliderTests, EachArrowKeyStepPrunes) {
    slider->forceActiveFocus();
    const auto before = prunes();
    key(Qt::Key_Left);
    EXPECT_EQ(retention(), ClipboardHistoryRetention::year);
    EXPECT_EQ(prunes(), before + 1);
    key(Qt::Key_Left);
    EXPECT_EQ(retention(), ClipboardHistoryRetention::month);
    EXPECT_EQ(prunes(), before + 2);
}
