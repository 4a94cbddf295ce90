#include "LauncherScenePanelHarness.hpp"
#include "SteppedAnimationClock.hpp"

#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"
#include "LauncherFeature/Views/ResultList/LauncherCommandListController.hpp"

#include <QQuickItem>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The list's rows stop this far above the footer when the selection brings them in.
constexpr double footerClearance = 11;

// What the user sees of the result list: the band between the list's top and the
// footer's clearance, and where the content lies against it.
struct SeenList {
    double bandTop = 0;
    double bandBottom = 0;
    double firstRowTop = 0;
    double contentEnd = std::numeric_limits<double>::infinity(); // the last row's bottom, when laid out
    bool selectionIsWhollySeen = false;
};

struct Section {
    const char* title;
    int rows;
};

enum class Rows { plain, answerCards };

class LauncherSceneListGeometryTests : public LauncherScenePanelHarness {
protected:
    void SetUp() override {
        if (qtGuiTestApplication() != nullptr) {
            animationClock = std::make_unique<SteppedAnimationClock>();
        }
        LauncherScenePanelHarness::SetUp();
    }

    // What the Clipboard History lists: the sections' rows, plain or drawn as answer cards.
    void fillHistory(const std::vector<Section>& sections, Rows rows) {
        f.clipboardHistory.clear();
        int position = 0;
        for (const auto& section : sections) {
            for (int row = 0; row < section.rows; ++row, ++position) {
                const auto id = "clipboard:copy-" + std::to_string(position);
                const auto category = rows == Rows::plain ? CommandCategory::clipboard : CommandCategory::calculator;
                f.clipboardHistory.emplace_back(
                    LauncherCommandIdentity(id, category, section.title),
                    LauncherCommandPresentation{.title = "Copy " + std::to_string(position), .subtitle = "16:50"},
                    LauncherCommandContent{}, std::nullopt, LauncherCommandSearchMetadata({}, position),
                    LauncherCommandExecution{CommandAction::CopyToClipboard{"copy"}, true});
            }
        }
    }

    // As a newcomer comes to it: an inline answer typed and cleared first, which shrinks
    // the result surface and lets it grow back.
    void openClipboardHistory() {
        controller->show(LauncherPresentationRequest::Standard{});
        settle();
        for (const char* query : {"12*3", "", "clipboard history"}) {
            f.type(query);
            animationClock->settle(*this);
        }
        press(Qt::Key_Return);
        animationClock->settle(*this);
    }

    void pressAndRest(Qt::Key key) {
        press(key);
        animationClock->settle(*this);
    }

    [[nodiscard]] SeenList seen() const {
        auto* view = item("commandList");
        auto* footer = item("systemMenu");
        SeenList list;
        list.bandTop = view->mapRectToScene(QRectF(0, 0, view->width(), view->height())).top();
        list.bandBottom =
            footer->mapRectToScene(QRectF(0, 0, footer->width(), footer->height())).top() - footerClearance;
        const auto& layout = scene().commandList()->layout();
        std::string firstRow;
        std::string lastRow;
        for (const auto& entry : layout.items) {
            if (entry.kind == LauncherCommandListItem::Kind::row) {
                lastRow = std::string(entry.id);
                firstRow = firstRow.empty() ? lastRow : firstRow;
            }
        }
        const auto selected = scene().search().selectedCommandID.toStdString();
        auto* content = view->property("contentItem").value<QQuickItem*>();
        for (auto* delegate : content->childItems()) {
            auto* model = delegate->property("model").value<QObject*>();
            if (!delegate->isVisible() || !model) {
                continue; // a row kept for reuse, or the list's footer
            }
            const auto frame = delegate->mapRectToScene(QRectF(0, 0, delegate->width(), delegate->height()));
            const auto id = model->property("scrollID").toString().toStdString();
            if (id == firstRow) {
                list.firstRowTop = frame.top();
            }
            if (id == lastRow) {
                list.contentEnd = frame.bottom();
            }
            if (id == selected) {
                list.selectionIsWhollySeen =
                    frame.top() >= list.bandTop - 0.5 && frame.bottom() <= list.bandBottom + 0.5;
            }
        }
        return list;
    }

    std::unique_ptr<SteppedAnimationClock> animationClock;
};

} // namespace

// Whatever the keys, the selected row is wholly seen above the footer; a list that
// fits never scrolls, and a longer one never scrolls its end above the footer.
TEST_F(LauncherSceneListGeometryTests, TheListKeepsItsEndAtTheFooterAndStaysWhileEverythingFits) {
    const auto repeat = [](Qt::Key key, int times) {
        return std::vector<Qt::Key>(static_cast<std::size_t>(times), key);
    };
    const auto then = [](std::vector<Qt::Key> first, const std::vector<Qt::Key>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    const struct {
        const char* name;
        std::vector<Section> sections;
        Rows rows;
        std::vector<Qt::Key> keys;
    } cases[] = {
        {"three copies", {{"Recent", 3}}, Rows::plain, then(repeat(Qt::Key_Down, 2), repeat(Qt::Key_Up, 2))},
        {"five copies over two days", {{"Recent", 2}, {"Yesterday", 3}}, Rows::plain, repeat(Qt::Key_Down, 4)},
        {"six copies", {{"Recent", 6}}, Rows::plain, then(repeat(Qt::Key_Down, 5), repeat(Qt::Key_Up, 5))},
        {"fourteen copies over three days",
         {{"Recent", 4}, {"Yesterday", 5}, {"Monday", 5}},
         Rows::plain,
         then(then(repeat(Qt::Key_PageDown, 3), repeat(Qt::Key_PageUp, 3)), repeat(Qt::Key_Down, 13))},
        {"three answer cards", {{"Recent", 3}}, Rows::answerCards, repeat(Qt::Key_Down, 2)},
        {"seven answer cards over two days",
         {{"Recent", 3}, {"Yesterday", 4}},
         Rows::answerCards,
         then(repeat(Qt::Key_Down, 6), repeat(Qt::Key_Up, 6))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillHistory(c.sections, c.rows);
        openClipboardHistory();
        const auto opened = seen();
        ASSERT_TRUE(opened.selectionIsWhollySeen) << "the first row is seen once the history opens";
        const bool fits = opened.contentEnd <= opened.bandBottom + 0.5;
        for (std::size_t step = 0; step < c.keys.size(); ++step) {
            pressAndRest(c.keys[step]);
            const auto list = seen();
            SCOPED_TRACE("after key " + std::to_string(step + 1));
            EXPECT_TRUE(list.selectionIsWhollySeen);
            if (fits) {
                EXPECT_EQ(list.firstRowTop, opened.firstRowTop) << "everything fits, yet the list scrolled";
            } else {
                EXPECT_GE(list.contentEnd, list.bandBottom - 0.5) << "the list's end rose above the footer";
            }
        }
        press(Qt::Key_Escape);
        controller->hide();
        settle();
    }
}

// Scrolled as far as the wheel goes, the last row rests on the footer's clearance:
// no empty stretch of list shows below it.
TEST_F(LauncherSceneListGeometryTests, ScrolledToItsEndTheLastRowRestsAboveTheFooter) {
    fillHistory({{"Recent", 4}, {"Yesterday", 10}}, Rows::plain);
    openClipboardHistory();
    // As the wheel does, a turn at a time, each as far as the list's extent then allows.
    auto* list = item("commandList");
    for (int turn = 0; turn < 4; ++turn) {
        const double end =
            list->property("originY").toDouble() + list->property("contentHeight").toDouble() - list->height();
        list->setProperty("contentY", end);
        animationClock->settle(*this);
    }
    const auto atEnd = seen();
    EXPECT_NEAR(atEnd.contentEnd, atEnd.bandBottom, 0.5);
}

// However the list is scrolled, no row is drawn under the footer's capsules, where its
// text would run into theirs.
TEST_F(LauncherSceneListGeometryTests, NoRowIsDrawnUnderTheFootersCapsules) {
    const auto drawnFrame = [](const QQuickItem& shown) {
        QRectF frame = shown.mapRectToScene(QRectF(0, 0, shown.width(), shown.height()));
        for (const auto* clip = shown.parentItem(); clip; clip = clip->parentItem()) {
            if (clip->clip()) {
                frame = frame.intersected(clip->mapRectToScene(QRectF(0, 0, clip->width(), clip->height())));
            }
        }
        return frame;
    };
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    for (int step = 0; step < 8; ++step) {
        pressAndRest(Qt::Key_Down);
        auto* content = item("commandList")->property("contentItem").value<QQuickItem*>();
        for (const char* capsule : {"systemMenu", "actionsMenu"}) {
            auto* footer = item(capsule);
            const auto capsuleFrame = footer->mapRectToScene(QRectF(0, 0, footer->width(), footer->height()));
            for (auto* row : content->childItems()) {
                const auto drawn = drawnFrame(*row);
                EXPECT_FALSE(row->isVisible() && drawn.intersected(capsuleFrame).height() > 0.5)
                    << "a row drawn at " << drawn.top() << "–" << drawn.bottom() << " runs under the " << capsule
                    << " at " << capsuleFrame.top() << " after " << step + 1 << " Down";
            }
        }
    }
}
