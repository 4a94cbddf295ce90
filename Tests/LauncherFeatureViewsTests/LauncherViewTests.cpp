/*
 * Loads the real QML view into a window and checks its items by object name. The fake launcher
 * supplies the content, the lifecycle bridge gives and takes focus, and key events are sent
 * straight to the window. A test calls show() first, since child() searches the view that show()
 * creates.
 */
#include "LauncherFeature/Views/LauncherView.hpp"

#include "KestrovaneShared/ManualExecutor.hpp"
#include "LauncherFeature/Scene/LauncherViewLifecycleBridge.hpp"
#include "ViewsTestSupport.hpp"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace kestrovane;
using ViewsTestSupport::listCommand;

namespace {

class LauncherViewTests : public ::testing::Test {
protected:
    void SetUp() override {
        launcher.commands = {listCommand("app:mail", "Mail"), listCommand("app:maps", "Maps")};
        launcher.selectedID = "app:maps";
        launcher.query = "ma";
        launcher.status = "2 results";
    }

    // The view in a window of the panel's size.
    QQuickItem* show() {
        // Null when the view could not be made, so tests assert on the result before going on.
        view = LauncherView::make({engine, launcher.source(), lifecycle, [] {}});
        if (!view) {
            return nullptr;
        }
        // This sets only the visual parent; the unique pointer still owns the view.
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(690, 545));
        return view.get();
    }

    QQuickItem* child(const char* name) const { return view->findChild<QQuickItem*>(QString::fromUtf8(name)); }

    // Members are made in the order they are declared, which puts the application before the
    // engine and the window. The view comes last, so it is destroyed before both of them.
    QGuiApplication& application = ViewsTestSupport::viewsTestApplication(); // before the engine
    FakeClock clock;
    ManualExecutor executor{clock};
    LauncherViewLifecycleBridge lifecycle{executor};
    QQmlEngine engine;
    ViewsTestSupport::FakeLauncher launcher;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

TEST_F(LauncherViewTests, LoadsTheListWithItsSearchFieldWhichTakesFocusWhenPresented) {
    ASSERT_NE(show(), nullptr);
    auto* field = child("searchField");
    auto* results = child("results");
    auto* status = child("statusLine");
    ASSERT_TRUE(field && results && status);
    EXPECT_EQ(field->property("text").toString(), "ma");
    EXPECT_EQ(results->property("count").toInt(), 2);
    EXPECT_EQ(results->property("currentIndex").toInt(), 1);
    EXPECT_EQ(status->property("text").toString(), "2 results");

    // Focus is taken away first, so that having it afterwards can only come from presented(). The
    // executor is not run: both the focus and its release must happen within the calls.
    field->setFocus(false);
    lifecycle.presented();
    EXPECT_TRUE(field->hasActiveFocus());
    lifecycle.prepareForDismissal([] {});
    EXPECT_FALSE(field->hasActiveFocus());
}

TEST_F(LauncherViewTests, ADetailDocumentShowsItsTextUnrenderedAndTheArrowKeysScrollIt) {
    // About two hundred lines are far taller than the 545-pixel view, so there is room to scroll.
    // The first line would look different if read as HTML or Markdown.
    std::string text = "<b>not bold</b> **nor this**\n";
    for (int line = 0; line < 200; ++line) {
        text += "line\n";
    }
    ASSERT_NE(show(), nullptr);
    launcher.destination = DetailDestination{CommandDetailDocument{.id = "d", .title = "Notes", .text = text}};
    launcher.changed();

    auto* detail = child("detail");
    auto* detailText = child("detailText");
    ASSERT_TRUE(detail && detailText);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_FALSE(child("results")->isVisible());
    EXPECT_EQ(detailText->property("text").toString().toStdString(), text);
    EXPECT_EQ(detailText->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(child("heading")->property("text").toString(), "Notes");

    // Focus stays in the search field, as it does for a user, and the keys must reach the document
    // from there.
    child("searchField")->forceActiveFocus();
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &pageDown);
    EXPECT_GT(detail->property("contentY").toDouble(), 100.0);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &up);
    const auto afterUp = detail->property("contentY").toDouble();
    // One step up must not undo the whole page down.
    EXPECT_GT(afterUp, 0.0);
    // Twenty pages up are far more than the one page scrolled down, so the position must stop at
    // exactly zero.
    for (int press = 0; press < 20; ++press) {
        QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &pageUp);
    }
    EXPECT_EQ(detail->property("contentY").toDouble(), 0.0); // never past the top

    launcher.destination =
        FormDestination{CommandFormDocument{.id = "f", .title = "Create Issue", .submitAction = CommandAction::Noop{}}};
    launcher.changed();
    EXPECT_FALSE(detail->isVisible());
    EXPECT_TRUE(child("notice")->isVisible());
    EXPECT_EQ(child("notice")->property("text").toString(),
              "This view cannot show forms yet. Press Escape to go back.");
}

} // namespace
