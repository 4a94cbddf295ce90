/*
 * Checks that the text in the clipboard history's rows is laid out without losing titles or
 * spilling past the row. A test first puts copies into the fixture's history, then shows the
 * panel, and only after the animations have come to rest reads the QML item tree. Two readings are
 * taken from the same list: one groups texts by row title, the other collects the texts that break
 * the layout rules. Both are snapshots of the moment, so the panel must be settled before either
 * is called.
 */
#include "LauncherScenePanelHarness.hpp"
#include "SteppedAnimationClock.hpp"

#include <QQuickItem>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// One text a row draws: what it says and how much of it shows.
struct DrawnText {
    QString text;
    bool isShown = false;
    bool isCut = false; // narrower than its whole line
};

class LauncherSceneRowTextTests : public LauncherScenePanelHarness {
protected:
    // The clock is made before the base sets up the panel, and only when there is a Qt
    // application. The opening helper uses it without a null check.
    void SetUp() override {
        if (qtGuiTestApplication() != nullptr) {
            animationClock = std::make_unique<SteppedAnimationClock>();
        }
        LauncherScenePanelHarness::SetUp();
    }

    void addCopy(const std::string& title, const std::string& time, LauncherCommandAccessory accessory = {},
                 const std::string& sectionSubtitle = "") {
        // The size before the append serves as both the id's suffix and the search position, so
        // the first copy is "clipboard:0" and the next "clipboard:1".
        const auto position = static_cast<std::int64_t>(f.clipboardHistory.size());
        f.clipboardHistory.emplace_back(
            LauncherCommandIdentity("clipboard:" + std::to_string(position), CommandCategory::clipboard, "Recent",
                                    sectionSubtitle.empty() ? std::nullopt : std::optional(sectionSubtitle)),
            LauncherCommandPresentation{.title = title, .subtitle = time, .accessory = std::move(accessory)},
            LauncherCommandContent{}, std::nullopt, LauncherCommandSearchMetadata({}, position),
            LauncherCommandExecution{CommandAction::CopyToClipboard{title}, true});
    }

    // The texts each shown row of the list draws, by the row's title.
    [[nodiscard]] std::map<QString, std::vector<DrawnText>> rowTexts() const {
        std::map<QString, std::vector<DrawnText>> rows;
        auto* content = item("commandList")->property("contentItem").value<QQuickItem*>();
        for (auto* delegate : content->childItems()) {
            for (auto* row : delegate->findChildren<QQuickItem*>()) {
                // QML adds a suffix to the class names of the types it generates, hence the prefix
                // match. Hidden rows are passed over.
                if (!row->isVisible() || !QByteArray(row->metaObject()->className()).startsWith("ResultRowView")) {
                    continue;
                }
                // Rows with the same title share one entry, their texts appended together, so a
                // test needs distinct titles.
                auto& texts = rows[row->property("title").toString()];
                for (auto* text : row->findChildren<QQuickItem*>()) {
                    if (text->inherits("QQuickText")) {
                        texts.push_back({text->property("text").toString(), text->isVisible() && text->width() > 0,
                                         text->property("truncated").toBool()});
                    }
                }
            }
        }
        return rows;
    }

    void openHistoryOverTheList() {
        // Its hot key pressed over the list, whose rows, drawn without subtitles, pass to the history's.
        controller->show(LauncherPresentationRequest::Standard{});
        // The first showing comes to rest before the second request, so the history opens over a
        // list that is already laid out.
        settle();
        animationClock->settle(*this);
        controller->show(LauncherPresentationRequest::Standard{}, LauncherPanelOpening::clipboardHistory);
        settle();
        animationClock->settle(*this);
    }

    // Every text of the list that runs out of its row or is cut without "…".
    [[nodiscard]] std::vector<std::string> cutTexts() const {
        std::vector<std::string> cut;
        auto* content = item("commandList")->property("contentItem").value<QQuickItem*>();
        // Delegates are not filtered by type here, so section headings are measured along with the
        // command rows.
        for (auto* delegate : content->childItems()) {
            if (!delegate->isVisible()) {
                continue;
            }
            const auto row = delegate->mapRectToScene(QRectF(0, 0, delegate->width(), delegate->height()));
            for (auto* text : delegate->findChildren<QQuickItem*>()) {
                if (!text->inherits("QQuickText") || !text->isVisible() ||
                    text->property("text").toString().isEmpty()) {
                    continue;
                }
                // An item can be wider than its text, so the right edge comes from the smaller
                // width: content 80 in an item of 200 ends at 80.
                const double drawnWidth = std::min(text->property("contentWidth").toDouble(), text->width());
                const double right = text->mapToScene(QPointF(drawnWidth, 0)).x();
                const bool elides = text->property("truncated").toBool();
                // Half a pixel is allowed for rounding. Content 180 wide in an item of 120 is
                // reported unless it elides; an elided text is reported only if it passes the
                // row's edge.
                if (right > row.right() + 0.5 ||
                    (!elides && text->property("contentWidth").toDouble() > text->width() + 0.5)) {
                    cut.push_back(text->property("text").toString().toStdString());
                }
            }
        }
        return cut;
    }

    // Matches the full string, which a Text item keeps even when it draws "…". The pointer is into
    // the given vector and must not outlive it; null means no match.
    static const DrawnText* find(const std::vector<DrawnText>& texts, const QString& wanted) {
        for (const auto& text : texts) {
            if (text.text == wanted) {
                return &text;
            }
        }
        return nullptr;
    }

    std::unique_ptr<SteppedAnimationClock> animationClock;
};

} // namespace

// A title keeps its room before the accessories beside it, which give way with "…";
// a long section subtitle ends in "…" at the panel's edge.
TEST_F(LauncherSceneRowTextTests, TitlesKeepTheirRoomAndNoTextRunsOutOfItsRow) {
    const std::string sectionSubtitle =
        "Everything copied since the morning, from every application, window and terminal on this computer";
    addCopy("Import Raycast Extension From Clipboard", "", {.text = "Native conversion report"}, sectionSubtitle);
    addCopy("Import Extension", "", {.text = "A report on the extension's native conversion, with every step"},
            sectionSubtitle);
    openHistoryOverTheList();
    const auto rows = rowTexts();
    // A row that was not drawn makes at() throw, which fails the test here.
    const auto& imported = rows.at(QStringLiteral("Import Raycast Extension From Clipboard"));
    const auto* title = find(imported, QStringLiteral("Import Raycast Extension From Clipboard"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isShown);
    EXPECT_FALSE(title->isCut) << "the title gave way to its accessory";
    const auto* report = find(imported, QStringLiteral("Native conversion report"));
    ASSERT_NE(report, nullptr);
    // The accessory only has to be visible, since it may elide to leave the title its room.
    EXPECT_TRUE(report->isShown);
    // Comparing with an empty list makes a failure print the offending texts. This is also the
    // check that covers the second copy and the section subtitle.
    EXPECT_EQ(cutTexts(), std::vector<std::string>{});
}
