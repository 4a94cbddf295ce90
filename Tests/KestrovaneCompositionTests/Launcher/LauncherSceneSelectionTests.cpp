#include "LauncherScenePanelHarness.hpp"
#include "SteppedAnimationClock.hpp"

#include "LauncherFeature/Views/Publication/LauncherScenePublication.hpp"
#include "LauncherFeature/Views/Publication/LauncherSurfaceValues.hpp"
#include "LauncherFeature/Views/ResultList/LauncherResultListStyle.hpp"
#include "Support/Qt/RowHighlightPixels.hpp"
#include "Support/Qt/ShownItems.hpp"

#include <QImage>
#include <QMouseEvent>
#include <QQmlProperty>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// Which rows the scene draws highlighted as keys move the selection, open menus and
// change the query, against the selection the model holds.
class LauncherSceneSelectionTests : public LauncherScenePanelHarness {
protected:
    void SetUp() override {
        writeFile(f.root.path() / "data/applications/org.example.Sum.desktop",
                  "[Desktop Entry]\nType=Application\nName=Sum 12*3 Sheets\nExec=sum\n");
        LauncherScenePanelHarness::SetUp();
    }

    [[nodiscard]] std::set<std::string> selection() const {
        const auto selected = scene().search().selectedCommandID;
        return selected.isEmpty() ? std::set<std::string>{} : std::set{selected.toStdString()};
    }

    // The list's command rows in use, by command.
    [[nodiscard]] std::map<std::string, QQuickItem*> rowDelegates() const {
        std::map<std::string, QQuickItem*> rows;
        auto* list = item("commandList");
        if (!list || !list->isVisible()) {
            return rows;
        }
        for (auto* delegate : list->property("contentItem").value<QQuickItem*>()->childItems()) {
            auto* model = delegate->property("model").value<QObject*>();
            if (model && !delegate->property("isPooled").toBool() &&
                model->property("kind").toString() == QLatin1String("row")) {
                rows[model->property("scrollID").toString().toStdString()] = delegate;
            }
        }
        return rows;
    }

    // The highlight a row shows once its fade has ended (the fade is run to its end at
    // once); none for a row without the row chrome.
    static std::optional<double> rowHighlight(QQuickItem* delegate) {
        for (auto* chrome : delegate->findChildren<QQuickItem*>()) {
            if (QByteArray(chrome->metaObject()->className()).startsWith("LauncherSelectableRowChrome")) {
                for (auto* animation : chrome->findChildren<QObject*>()) {
                    if (animation->inherits("QQuickAbstractAnimation") && animation->property("running").toBool()) {
                        QMetaObject::invokeMethod(animation, "complete");
                    }
                }
                return chrome->opacity();
            }
        }
        return std::nullopt;
    }

    // The commands whose rows are drawn highlighted: the list's rows (the row's own
    // highlight, or an answer card's selected look) and the inline answer's card.
    [[nodiscard]] std::set<std::string> highlighted() const {
        std::set<std::string> commands;
        for (const auto& [command, delegate] : rowDelegates()) {
            if (isDrawnSelected(delegate)) {
                commands.insert(command);
            }
        }
        // The card grows in on a spring of its own: it counts from its first frame.
        const auto* card = item("resultCard");
        const auto answer = card ? card->property("result").value<SearchSurfaceResultCardValue>().commandID : QString();
        if (!answer.isEmpty() && card->property("isSelected").toBool()) {
            commands.insert(answer.toStdString());
        }
        return commands;
    }

    static bool isDrawnSelected(QQuickItem* delegate) {
        if (const auto highlight = rowHighlight(delegate)) {
            return *highlight == LauncherResultListStyle::rowHighlightOpacity(true, false);
        }
        // An answer card has no row chrome: its selected look is its own.
        for (auto* child : delegate->findChildren<QQuickItem*>()) {
            const QQmlProperty isSelected(child, QStringLiteral("isSelected"));
            if (isSelected.isValid() && isSelected.read().toBool()) {
                return true;
            }
        }
        return false;
    }

    // The grey level of a menu row's ground (a palette's action, the system menu's row),
    // between its icon tile and its title, where only its highlight is drawn.
    static double menuRowGround(const QQuickItem& row, const QImage& picture) {
        const QPointF origin = row.mapToScene(QPointF(32, row.height() / 3));
        return meanLuminance(picture, QRectF(origin, QSizeF(6, row.height() / 3)));
    }

    // Moves the mouse pointer, without buttons, to `point` of the panel's window.
    void movePointer(QPointF point) {
        QMouseEvent move(QEvent::MouseMove, point, window()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &move);
        QCoreApplication::processEvents();
    }
};

struct Step {
    const char* name;
    std::function<void(LauncherScenePanelAssembly&)> act;
};

} // namespace

TEST_F(LauncherSceneSelectionTests, TheOneHighlightedRowIsTheSelectedCommandsAfterEveryKey) {
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [key, modifiers](LauncherScenePanelAssembly& scene) { scene.press(key, modifiers); };
    };
    const auto type = [](const char* query) {
        return [query](LauncherScenePanelAssembly& scene) {
            scene.f.type(query);
            scene.settle();
        };
    };
    const auto budget = "app:" + f.budgetEntry.string();
    f.inlineArguments[budget] = {LauncherInlineArgument(budget, "sheet", "Sheet", "Sheet", std::nullopt, true, false)};
    const std::vector<Step> steps = {
        {"shown with an empty query", [](LauncherScenePanelAssembly&) {}},
        {"empty query, Down", press(Qt::Key_Down)},
        {"empty query, Down again", press(Qt::Key_Down)},
        {"empty query, Up", press(Qt::Key_Up)},
        {"empty query, Page Down", press(Qt::Key_PageDown)},
        {"typed \"volume\"", type("volume")},
        {"\"volume\", Down", press(Qt::Key_Down)},
        {"\"volume\", Down again", press(Qt::Key_Down)},
        {"the palette opened", press(Qt::Key_K, Qt::ControlModifier)},
        {"the palette closed", press(Qt::Key_Escape)},
        {"typed an inline answer", type("12*3")},
        {"the answer's results shown", press(Qt::Key_Down)},
        {"the answer's results expanded", press(Qt::Key_Return)},
        {"expanded, Up", press(Qt::Key_Up)},
        {"expanded, Down", press(Qt::Key_Down)},
        {"typed a command with an argument", type("budget")},
        {"past the command with an argument", press(Qt::Key_Down)},
        {"back to the command, its argument focused", press(Qt::Key_Up)},
    };
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*this);
        EXPECT_EQ(highlighted(), selection());
    }
    EXPECT_TRUE(focusIsInside("inlineArgumentField")) << "the last steps ran with the argument focused";
}

// The row under the pointer shows the lighter hover highlight, which goes as the pointer
// leaves the panel.
TEST_F(LauncherSceneSelectionTests, TheHoverHighlightGoesWhenThePointerLeaves) {
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    f.type("budget");
    settle();
    const auto sheet = "file:" + f.budgetSheet.string();
    ASSERT_NE(selection(), std::set{sheet}) << "the row to hover is not the selected one";
    auto* row = rowDelegates()[sheet];
    ASSERT_NE(row, nullptr);
    const double hovered = LauncherResultListStyle::rowHighlightOpacity(false, true);

    movePointer(row->mapToScene(QPointF(row->width() / 2, row->height() / 2)));
    EXPECT_EQ(rowHighlight(row), hovered) << "under the pointer";

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window(), &leave);
    QCoreApplication::processEvents();
    EXPECT_EQ(rowHighlight(row), 0.0) << "the pointer left the panel";
}

// The row under the pointer shows a faint fill, clearly weaker than the selected row's:
// only the selected row reads as highlighted, in the result list and in the palette.
TEST_F(LauncherSceneSelectionTests, AHoveredRowIsDrawnClearlyWeakerThanTheSelectedOne) {
    SteppedAnimationClock animationClock; // the fades come to rest before each picture
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    f.type("budget");
    settle();
    const auto sheet = "file:" + f.budgetSheet.string();
    ASSERT_EQ(selection().size(), 1u);
    ASSERT_NE(selection(), std::set{sheet});
    auto rows = rowDelegates();
    auto* selected = rows[*selection().begin()];
    auto* hovered = rows[sheet];
    ASSERT_TRUE(selected && hovered);
    movePointer(hovered->mapToScene(QPointF(hovered->width() / 2, hovered->height() / 2)));
    animationClock.settle(*this);
    QImage picture = window()->grabWindow();
    const double selectedLift = rowGroundLift(*selected, picture);
    const double hoveredLift = rowGroundLift(*hovered, picture);
    EXPECT_GT(selectedLift, highlightedRowLift) << "the selected row";
    EXPECT_GT(hoveredLift, 1.0) << "the hover still shows";
    EXPECT_LT(hoveredLift, highlightedRowLift) << "the hovered row does not read as highlighted";
    EXPECT_LE(hoveredLift, selectedLift / 3) << "hover " << hoveredLift << " against selection " << selectedLift;

    // A file's palette, which holds several actions.
    for (int step = 0; step < 5 && selection() != std::set{sheet}; ++step) {
        press(Qt::Key_Down);
    }
    ASSERT_EQ(selection(), std::set{sheet});
    press(Qt::Key_K, Qt::ControlModifier);
    animationClock.settle(*this);
    const auto actions = shownItemsFromTop(*root, "ActionRowView");
    ASSERT_GE(actions.size(), 3u);
    ASSERT_TRUE(actions[0]->property("isSelected").toBool());
    movePointer(actions[1]->mapToScene(QPointF(actions[1]->width() / 2, actions[1]->height() / 2)));
    animationClock.settle(*this);
    ASSERT_TRUE(actions[1]->property("isHovered").toBool());
    picture = window()->grabWindow();
    const double idle = menuRowGround(*actions[2], picture);
    const double paletteSelected = menuRowGround(*actions[0], picture) - idle;
    const double paletteHovered = menuRowGround(*actions[1], picture) - idle;
    EXPECT_GT(paletteSelected, highlightedRowLift) << "the palette's selected action";
    EXPECT_GT(paletteHovered, 1.0);
    EXPECT_LT(paletteHovered, highlightedRowLift);
    EXPECT_LE(paletteHovered, paletteSelected / 3) << "hover " << paletteHovered << " against " << paletteSelected;
}

// The system menu's rows take the selection from the pointer: the row under it is the
// one highlighted, and the row the keyboard chose before goes plain.
TEST_F(LauncherSceneSelectionTests, InTheSystemMenuOnlyTheRowUnderThePointerIsHighlighted) {
    SteppedAnimationClock animationClock;
    controller->show(LauncherPresentationRequest::Standard{});
    settle();
    QMetaObject::invokeMethod(item("systemMenu"), "pressed");
    animationClock.settle(*this);
    const auto rows = shownItemsFromTop(*root, "MorphingMenuRow");
    ASSERT_EQ(rows.size(), 2u);
    press(Qt::Key_Down);
    animationClock.settle(*this);
    ASSERT_TRUE(rows[1]->property("isSelected").toBool()) << "the keyboard chose the second row";
    movePointer(rows[0]->mapToScene(QPointF(rows[0]->width() / 2, rows[0]->height() / 2)));
    animationClock.settle(*this);
    const QImage picture = window()->grabWindow();
    EXPECT_GT(menuRowGround(*rows[0], picture) - menuRowGround(*rows[1], picture), highlightedRowLift)
        << "the row under the pointer alone reads as highlighted";
}
