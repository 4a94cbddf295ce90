#include "LauncherScenePanelHarness.hpp"

#include "Support/Qt/LiveQObjectCount.hpp"

#include <QKeyEvent>
#include <QQmlEngine>

#include <chrono>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The panel shown by the hot key again and again, a key typed into it each time.
class LauncherScenePanelShowingsTests : public LauncherScenePanelHarness {
protected:
    void showTypeAndHide() {
        controller->show(LauncherPresentationRequest::Home{});
        settle();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
        QCoreApplication::sendEvent(window(), &key);
        f.main.advance(std::chrono::milliseconds(400)); // past the searches' debounces
        settle();
        controller->hide();
        settle();
        // What the views let go of, the QML engine's own included, is gone before counting.
        platformQmlEngine().collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// A showing keeps nothing: once the first showings have made what the panel keeps for
// good (its rows' delegates, its images), two hundred more leave the objects alive at
// their number.
TEST_F(LauncherScenePanelShowingsTests, AShowingKeepsNoObjects) {
    const LiveQObjectCount objects;
    for (int showing = 0; showing < 5; ++showing) {
        showTypeAndHide();
    }
    const int settled = objects.count();
    for (int showing = 0; showing < 200; ++showing) {
        showTypeAndHide();
    }
    EXPECT_EQ(objects.count(), settled) << "objects kept per showing";
}
