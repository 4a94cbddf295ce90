#include "SettingsFeature/Views/ClipboardPaneAdapter.hpp"
#include "SettingsFeature/Views/SettingsViewAdapter.hpp"

#include "SettingsFeatureTests/SettingsModelHarness.hpp"
#include "Support/Qt/KeyboardDriving.hpp"
#include "Support/Qt/QtGuiTest.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "Support/Qt/QuickTestScene.hpp"
#include "Support/Qt/RowHighlightPixels.hpp"
#include "Support/Qt/ShownItems.hpp"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The Clipboard page in a window, its history period slider and ignored list driven as the user does.
class ClipboardPaneViewTests : public QtGuiTest {
protected:
    void setUpGui() override {
        scene = std::make_unique<QuickTestScene>();
        adapter = std::make_unique<SettingsViewAdapter>(SettingsViewInputs{.model = *harness.model, .beep = [] {}});
        adapter->clipboard()->releaseRetentionSlider(4);
        QQmlComponent component(&scene->engine());
        component.setData("import Kestrovane.Settings\nClipboardHistorySettingsPane {}",
                          QUrl(QStringLiteral("qrc:/clipboard-pane-test.qml")));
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

    void click(const QQuickItem& item) {
        const QPointF centre = sceneFrame(item).center();
        mouse(QEvent::MouseButtonPress, centre);
        mouse(QEvent::MouseButtonRelease, centre);
    }

    [[nodiscard]] std::vector<QQuickItem*> ignoredRows() const {
        return shownItemsFromTop(*scene->root(), "IgnoredClipboardApplicationRow");
    }

    // The names top to bottom once the card has placed its rows: new rows start on top
    // of each other until its next layout.
    [[nodiscard]] std::optional<std::vector<std::string>> placedIgnoredNames() const {
        const auto rows = ignoredRows();
        for (std::size_t index = 1; index < rows.size(); ++index) {
            if (sceneFrame(*rows[index]).top() < sceneFrame(*rows[index - 1]).bottom()) {
                return std::nullopt;
            }
        }
        return ignoredNames();
    }

    [[nodiscard]] std::vector<std::string> ignoredNames() const {
        std::vector<std::string> names;
        for (const auto* row : ignoredRows()) {
            names.push_back(row->property("name").toString().toStdString());
        }
        return names;
    }

    // The rows that look selected: their rounded ground, left of the icon, differs from
    // the card's beside it.
    [[nodiscard]] std::vector<std::string> highlightedNames() const {
        const QImage picture = scene->window().grabWindow();
        std::vector<std::string> names;
        for (const auto* row : ignoredRows()) {
            const QRectF card = rowGround(*row);
            const QRectF ground(sceneFrame(*row).left() + 10, card.top(), 4, card.height());
            const QColor inside = meanColor(picture, ground);
            const QColor beside = meanColor(picture, card);
            const int difference =
                std::max({std::abs(inside.red() - beside.red()), std::abs(inside.green() - beside.green()),
                          std::abs(inside.blue() - beside.blue())});
            if (difference > 8 || row->property("isSelected").toBool()) {
                names.push_back(row->property("name").toString().toStdString());
            }
        }
        return names;
    }

    static QColor meanColor(const QImage& picture, const QRectF& region) {
        const QRect pixels = picturePixels(picture, region);
        long long red = 0;
        long long green = 0;
        long long blue = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                red += qRed(pixel);
                green += qGreen(pixel);
                blue += qBlue(pixel);
            }
        }
        const long long count = std::max<long long>(1, static_cast<long long>(pixels.width()) * pixels.height());
        return {static_cast<int>(red / count), static_cast<int>(green / count), static_cast<int>(blue / count)};
    }

    [[nodiscard]] QQuickItem& removeButton() const {
        auto* button = scene->root()->findChild<QQuickItem*>(QStringLiteral("removeIgnoredApplicationButton"));
        EXPECT_NE(button, nullptr);
        return *button;
    }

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

TEST_F(ClipboardPaneViewTests, ADragSavesOnTheWayAndPrunesOnceWhenLetGo) {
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

TEST_F(ClipboardPaneViewTests, EachArrowKeyStepPrunes) {
    slider->forceActiveFocus();
    const auto before = prunes();
    key(Qt::Key_Left);
    EXPECT_EQ(retention(), ClipboardHistoryRetention::year);
    EXPECT_EQ(prunes(), before + 1);
    key(Qt::Key_Left);
    EXPECT_EQ(retention(), ClipboardHistoryRetention::month);
    EXPECT_EQ(prunes(), before + 2);
}

TEST_F(ClipboardPaneViewTests, AfterARemovalNoIgnoredApplicationLooksSelectedAndRemoveIsOff) {
    for (const auto& row : adapter->clipboard()->ignoredApplications()) {
        adapter->clipboard()->removeIgnoredApplication(row.id);
    }
    for (const auto* name : {"Alpha", "Bravo", "Charlie", "Delta"}) {
        harness.chosenIgnoredApplications.push_back({name, std::string(name) + ".desktop", std::nullopt});
    }
    adapter->clipboard()->addIgnoredApplications();
    ASSERT_TRUE(processEventsUntil([this] {
        return placedIgnoredNames() == std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta"};
    }));
    EXPECT_FALSE(removeButton().isEnabled());

    // Second from the top, then the last, then the first: each "-" removes the row the
    // user picked and leaves nothing picked for the next one.
    struct Removal {
        std::size_t picked;
        std::vector<std::string> left;
    };
    for (const auto& removal :
         std::vector<Removal>{{1, {"Alpha", "Charlie", "Delta"}}, {2, {"Alpha", "Charlie"}}, {0, {"Charlie"}}}) {
        const auto picked = removal.picked;
        const auto& left = removal.left;
        const auto pickedName = ignoredNames().at(picked);
        click(*ignoredRows().at(picked));
        ASSERT_TRUE(processEventsUntil([&] { return highlightedNames() == std::vector{pickedName}; }))
            << "a clicked row looks selected";
        ASSERT_TRUE(removeButton().isEnabled());

        click(removeButton());
        ASSERT_TRUE(processEventsUntil([&] { return placedIgnoredNames() == left; }))
            << "after removing " << pickedName;
        EXPECT_TRUE(highlightedNames().empty()) << "after removing " << pickedName;
        EXPECT_FALSE(removeButton().isEnabled()) << "after removing " << pickedName;
    }
}
