/*
 * Checks the detail view from the document to the keys that scroll it. The first tests turn
 * documents into titles, Markdown blocks, metadata and actions without a view, and test the scroll
 * and tag arithmetic on plain numbers. The later ones create the QML view, collect the texts it
 * really shows and press keys on its column. The scrolling fixture finishes every animation and
 * forces layout after each step, so offsets and visible texts can be compared at once.
 */
#include "LauncherFeature/Views/Detail/LauncherCommandDetailValues.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownBlockListModel.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownLinks.hpp"

#include "../ViewsTestSupport.hpp"

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

// The ID and title are fixed, so two documents made here differ in text alone and the view takes
// them for the same document.
CommandDetailDocument detailDocument(const QString& text) {
    return {.id = "doc", .title = "Document", .text = text.toStdString()};
}

// Takes the document by value and returns the changed copy, which lets a table of cases adjust one
// field inside its initializer.
CommandDetailDocument with(CommandDetailDocument document, const std::function<void(CommandDetailDocument&)>& change) {
    change(document);
    return document;
}

// Wraps the document in the value type QML receives through the view's `document` property.
QVariant shown(const CommandDetailDocument& document) {
    return QVariant::fromValue(CommandDetailDocumentValue(document));
}

// The kinds of the content's blocks, read through the model the views show them from.
QStringList blockKinds(const DetailContentValue& content) {
    LauncherMarkdownBlockListModel blocks;
    blocks.setBlocks(content.blocks);
    // roleNames() maps role numbers to names, so the number is found by looking the name up in
    // reverse. A model without that role would yield a default key and then empty kinds.
    const int blockRole = blocks.roleNames().key(QByteArrayLiteral("block"));
    QStringList kinds;
    for (int row = 0; row < blocks.rowCount(); ++row) {
        kinds.append(blocks.data(blocks.index(row), blockRole).value<MarkdownBlockValue>().kind);
    }
    return kinds;
}

TEST(LauncherCommandDetailValuesTests, ContentChoosesTheTitleAndKeepsTheBodyBlocks) {
    struct Case {
        const char* name;
        CommandDetailDocument document;
        QString title;
        QStringList kinds;
    };
    // A leading level-1 heading becomes the title and leaves the body. With an image the title
    // stays the document's, and the heading is still absent from the blocks. A level-2 heading
    // remains a block, and a subtitle, trimmed from "  Sub  " to "Sub", is preferred to the
    // document's title.
    const std::vector<Case> cases = {
        {"leading heading becomes the title", detailDocument("# Report\n\nBody"), "Report", {"paragraph"}},
        {"image keeps the document title",
         with(detailDocument("# Report\n\nBody"), [](auto& d) { d.imagePath = "/tmp/a.png"; }),
         "Document",
         {"paragraph"}},
        {"level-2 heading stays",
         with(detailDocument("## Part\n\nBody"), [](auto& d) { d.subtitle = "  Sub  "; }),
         "Sub",
         {"heading", "paragraph"}},
        {"every block kind",
         detailDocument("Text\n\n- item\n\n> quote\n\n```\ncode\n```\n\n| a |\n|---|\n| b |\n\n---"),
         "Document",
         {"paragraph", "list", "quote", "code", "table", "divider"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto content = LauncherCommandDetailValues::content(CommandDetailDocumentValue(c.document));
        EXPECT_EQ(content.title, c.title);
        EXPECT_EQ(blockKinds(content), c.kinds);
    }
}

TEST(LauncherCommandDetailValuesTests, MetadataComesFromTheTextOnlyInThePanelAndOnlyTwoActionsShow) {
    // The section is written as Markdown inside the text, not as metadata of the document, so it
    // has to be parsed out of the body.
    auto withSection = detailDocument("Body\n\n## Metadata\n**Status:** Failed\n");
    // Five actions go in so that the limit of two is put to the test; the first two are kept in
    // their order.
    for (const auto* id : {"a", "b", "c", "d", "e"}) {
        withSection.actions.push_back(ViewsTestSupport::menuAction(id, id));
    }
    const auto content = LauncherCommandDetailValues::content(CommandDetailDocumentValue(withSection));
    ASSERT_EQ(content.metadataItems.size(), 1);
    EXPECT_EQ(content.metadataItems[0].style, "tag");
    EXPECT_EQ(content.metadataItems[0].value, "Failed");
    // Only "Body" is left, as the section's heading and its line have moved into the metadata.
    EXPECT_EQ(blockKinds(content), QStringList({"paragraph"}));
    EXPECT_EQ(content.actions, (QList<DetailActionValue>{{.id = "a", .title = "a"}, {.id = "b", .title = "b"}}));
    // The preview reads only the document's own items.
    EXPECT_TRUE(LauncherCommandDetailValues::previewItems(CommandDetailDocumentValue(withSection)).isEmpty());
}

TEST(LauncherCommandDetailValuesTests, LinkItemsOpenOnlyAddressesThatParse) {
    struct Case {
        std::optional<std::string> target;
        QString linkTarget;
    };
    // Text without a scheme and a missing target both give an empty link, but the item itself is
    // still listed.
    const std::vector<Case> cases = {
        {"https://example.org/a", QStringLiteral("https://example.org/a")},
        {"no scheme", QString()},
        {std::nullopt, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.value_or("none"));
        const auto site = with(detailDocument(""), [&c](auto& d) {
            d.metadata = {
                {"Site", "Example", {}, CommandDetailMetadataItem::Style::link, std::nullopt, std::nullopt, c.target}};
        });
        const auto items = LauncherCommandDetailValues::previewItems(CommandDetailDocumentValue(site));
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0].linkTarget(), c.linkTarget);
    }
}

TEST(LauncherCommandDetailValuesTests, ADocumentSetFieldByFieldHoldsTheDocumentItsFieldsDescribe) {
    LauncherCommandIcon icon;
    icon.systemImage = "globe";
    icon.remoteURL = "https://example.com/icon.png";
    icon.tint = CommandIconTint::blue;
    // Uses nearly every field, with two kinds of metadata item, so that a setter which loses
    // something shows up in the comparison.
    CommandDetailDocument full{
        .id = "doc",
        .title = "Failure",
        .subtitle = "Runner",
        .text = "```\nboom\n```",
        .contentText = "boom",
        .metadata = {{"Status", "Failed", {}, CommandDetailMetadataItem::Style::tag, icon, CommandIconTint::red},
                     {"Site",
                      "example.com",
                      {},
                      CommandDetailMetadataItem::Style::link,
                      std::nullopt,
                      std::nullopt,
                      "https://example.com"}},
        .imagePath = "/tmp/shot.png",
        .actions = {ViewsTestSupport::menuAction("retry", "Retry")},
    };
    const struct {
        const char* name;
        CommandDetailDocument document;
    } cases[] = {
        {"every field", full},
        {"text only", {.id = "plain", .title = "Plain", .text = "Hello"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // As a view fixture fills it: each field the document has, from the value that holds it.
        const CommandDetailDocumentValue full(item.document);
        CommandDetailDocumentValue set;
        set.setID(full.id());
        set.setTitle(full.title());
        set.setSubtitle(full.subtitle());
        set.setText(full.text());
        // The two optional fields are set only when present. An empty string set in their place
        // would make the document differ from one that has no such field.
        if (item.document.contentText) {
            set.setContentText(full.contentText());
        }
        if (item.document.imagePath) {
            set.setImagePath(full.imagePath());
        }
        set.setMetadata(full.metadata());
        set.setActions(full.actions());

        // Adjusted before comparing, because the actions do not survive the copy unchanged.
        auto expected = item.document;
        for (auto& action : expected.actions) {
            // Set from values, an action keeps only its id and title.
            action = {.id = action.id, .title = action.title, .commandAction = CommandAction::Noop{}};
        }
        EXPECT_EQ(set.document(), expected);
    }
}

TEST(LauncherCommandDetailValuesTests, ScrollKeysStepFromTheOffsetHeldToTheContent) {
    struct Case {
        qreal current;
        int key;
        qreal expected;
    };
    // An arrow moves by 52 and a page by 420, so 52 becomes 472. Results are held between 0 and
    // the end: up from 0 stays at 0, and 900 + 420 = 1320 is cut to 1000. A key that does not
    // scroll vertically leaves the offset as it was.
    const std::vector<Case> cases = {
        {0, Qt::Key_Up, 0},        {0, Qt::Key_Down, 52},         {52, Qt::Key_PageDown, 472},
        {472, Qt::Key_PageUp, 52}, {900, Qt::Key_PageDown, 1000}, {30, Qt::Key_Left, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The content may scroll up to 1000, while the metadata has no room to scroll and so must
        // stay at 0.
        const auto targets = LauncherCommandDetailValues::scrollTargets(c.current, 1000, 0, 0, c.key);
        EXPECT_EQ(targets.content, c.expected);
        EXPECT_EQ(targets.metadata, 0);
    }
}

TEST(LauncherCommandDetailValuesTests, TagsFlowOntoANewLineWhenTheyPassTheWidth) {
    // With a gap of 5, the second tag starts at 60 + 5 = 65 and ends at 135. The third would end
    // at 135 + 5 + 80 = 220, past 150, so it moves to a new line at y 20 + 5 = 25. The width is
    // that of the widest line, 135, and the height is 25 + 20 = 45.
    const auto arrangement =
        LauncherCommandDetailValues::tagArrangement(150, {QSizeF(60, 20), QSizeF(70, 20), QSizeF(80, 20)});
    ASSERT_EQ(arrangement.offsets.size(), 3);
    EXPECT_EQ(arrangement.offsets[1].x(), 65);
    EXPECT_EQ(arrangement.offsets[2].y(), 25);
    EXPECT_EQ(arrangement.width, 135);
    EXPECT_EQ(arrangement.height, 45);
}

TEST(LauncherMarkdownLinksTests, OnlyWebAndMailAddressesReachTheOpener) {
    ViewsTestSupport::viewsTestApplication();
    QQmlEngine engine;
    std::vector<std::string> opened;
    // The opener is installed on the engine first, because the links object is then created for
    // that same engine. Here it only records addresses, so nothing is really opened.
    LauncherMarkdownLinks::install(engine, [&opened](const std::string& address) { opened.push_back(address); });
    const auto* links = LauncherMarkdownLinks::create(&engine, nullptr);
    struct Case {
        const char* address;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://example.org", true},  {"http://example.org", true},  {"mailto:a@example.org", true},
        {"javascript:alert(1)", false}, {"file:///etc/passwd", false}, {"data:text/html,hi", false},
        {"relative/page.md", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Emptied for each case, so the count below tells whether this address alone was handed
        // over.
        opened.clear();
        // The return value and the call to the opener have to agree: a refused address returns
        // false and never reaches the opener.
        EXPECT_EQ(links->open(QString::fromUtf8(c.address)), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
}

// The texts of every text edit under `item`, in the visual item tree.
void collectShownTexts(const QQuickItem& item, QStringList& texts) {
    // An item without this property returns an invalid variant, which converts to a null pointer,
    // so items of any type can be asked.
    if (auto* text = item.property("textDocument").value<QQuickTextDocument*>()) {
        texts.append(text->textDocument()->toPlainText());
    }
    // Follows visual children instead of QObject children, because items made by a view's delegate
    // need not be QObject children of the item they appear in.
    for (const auto* child : item.childItems()) {
        collectShownTexts(*child, texts);
    }
}

TEST(LauncherCommandDetailViewTests, AFailureDocumentShowsItsTitleCodeAndFailedTag) {
    ViewsTestSupport::viewsTestApplication();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import Kestrovane.Launcher\nLauncherCommandDetailView { width: 750; height: 474 }",
                      QUrl(QStringLiteral("qrc:/detail.qml")));
    // The stored title differs from the heading, so finding "Command Failed" proves that the
    // heading was taken as the title.
    const CommandDetailDocument failure{
        .id = "f",
        .title = "Failure",
        .text = "# Command Failed\n\n```\nError: refused\n```\n\n## Metadata\n**Status:** Failed\n"};
    const std::unique_ptr<QQuickItem> view(
        qobject_cast<QQuickItem*>(component.createWithInitialProperties({{"document", shown(failure)}})));
    ASSERT_NE(view, nullptr) << component.errorString().toStdString();
    // From here on the name hides the helper function shown(), which was last needed above.
    QStringList shown;
    collectShownTexts(*view, shown);
    // The list is searched for whole strings, so each text has to stand alone in its own text
    // edit.
    EXPECT_TRUE(shown.contains(QStringLiteral("Command Failed")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Error: refused")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Failed")));
}

// A paragraph per line: "<word> 0" to "<word> <count - 1>".
QString paragraphs(const QString& word, int count) {
    QStringList lines;
    for (int index = 0; index < count; ++index) {
        lines.append(QStringLiteral("%1 %2").arg(word).arg(index));
    }
    // The blank line between entries is what makes Markdown treat them as separate paragraphs.
    return lines.join(QStringLiteral("\n\n"));
}

// A long document in the detail view in a window at the panel's size; each key's
// scroll animation is run to its end at once.
class LauncherCommandDetailScrollTests : public ::testing::Test {
protected:
    // Far more than fits the panel; it also serves as the upper limit of key presses in
    // pressToTheEnd().
    static constexpr int paragraphCount = 400;

    // SetUp() is used for the creation because fatal assertions may return from it; a test body
    // does not run after such a failure.
    void SetUp() override {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        window.resize(750, 474);
        QQmlComponent component(&engine);
        component.setData("import Kestrovane.Launcher\nLauncherCommandDetailView {}", QUrl("qrc:/detail-scroll.qml"));
        view.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"document", shown(with(detailDocument(paragraphs(QStringLiteral("Paragraph"), paragraphCount)),
                                     [](auto& d) { d.actions = {ViewsTestSupport::menuAction("copy", "Copy")}; }))},
             {"width", 750},
             {"height", 474}})));
        ASSERT_NE(view, nullptr) << component.errorString().toStdString();
        // Only the visual parent is set, so `view` still owns the item. The size was given at
        // creation and matches the window.
        view->setParentItem(window.contentItem());
        // The column and its animation belong to the view, so both pointers are valid only as long
        // as it exists.
        column = view->property("contentColumn").value<QQuickItem*>();
        ASSERT_NE(column, nullptr);
        animation = column->findChild<QObject*>(QStringLiteral("scrollAnimation"));
        ASSERT_NE(animation, nullptr);
        settle();
    }

    // Brings the view up to date after a change: pending events run first, then the layout they
    // may have asked for is forced. Without it, offsets and shown texts could still be those from
    // before the change.
    void settle() {
        QCoreApplication::processEvents();
        QMetaObject::invokeMethod(column, "forceLayout");
    }

    // Sends the key directly to the column, so no active window or focus is needed. The key must
    // be accepted even when the column is already at an end and cannot move.
    void press(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(column, &event);
        EXPECT_TRUE(event.isAccepted());
        // Jumps the animation to its final value, which spares the test from waiting for it.
        QMetaObject::invokeMethod(animation, "complete");
        settle();
    }

    // Presses `key` until the column stops moving.
    void pressToTheEnd(int key) {
        // Comparing the offset before and after a press finds the end without knowing the height
        // of the document. The limit on presses turns a column that keeps moving into a failure
        // instead of an endless loop.
        for (int presses = 0; presses < paragraphCount; ++presses) {
            const auto before = offset();
            press(key);
            if (offset() == before) {
                return;
            }
        }
        ADD_FAILURE() << "the column never stopped";
    }

    // How far the column is scrolled from the top of the title.
    [[nodiscard]] qreal offset() const { return column->property("scrollOffset").toReal(); }
    // The largest offset is the content's height less the visible height. It is worked out anew at
    // each call, as the content's height may change.
    [[nodiscard]] qreal maximumOffset() const { return column->property("contentHeight").toReal() - column->height(); }

    [[nodiscard]] QStringList shownTexts() const {
        QStringList texts;
        collectShownTexts(*view, texts);
        return texts;
    }

    // Named first so that the application exists before the engine and window are built.
    // Destruction runs in reverse, so the view goes before both of them.
    QGuiApplication& application = ViewsTestSupport::viewsTestApplication();
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
    QQuickItem* column = nullptr;
    QObject* animation = nullptr;
};

TEST_F(LauncherCommandDetailScrollTests, OnlyTheBlocksNearTheViewportAreMade) {
    const auto shown = shownTexts();
    EXPECT_TRUE(shown.contains(QStringLiteral("Document")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Paragraph 0")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Paragraph %1").arg(paragraphCount - 1)));
    // Fewer than 40 texts for 400 paragraphs shows that blocks are made on demand and not all at
    // once.
    EXPECT_LT(shown.size(), paragraphCount / 10);
}

TEST_F(LauncherCommandDetailScrollTests, TheKeysStepThroughTheWholeDocumentAndStopAtItsEnds) {
    // The presses add up from one step to the next: 0, then 52, then 52 + 420 = 472, and back to
    // 52. They match the numbers of the arithmetic test, this time through real key events.
    const struct {
        int key;
        qreal offset;
    } steps[] = {{Qt::Key_Up, 0}, {Qt::Key_Down, 52}, {Qt::Key_PageDown, 472}, {Qt::Key_PageUp, 52}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        press(step.key);
        EXPECT_EQ(offset(), step.offset);
    }

    pressToTheEnd(Qt::Key_PageDown);
    // Compared for equality, so the last page step has to be shortened to stop exactly at the end.
    EXPECT_EQ(offset(), maximumOffset());
    // The last paragraph, absent when the view opens, must have been made by the time the end is
    // reached.
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Paragraph %1").arg(paragraphCount - 1)));
    press(Qt::Key_Down);
    EXPECT_EQ(offset(), maximumOffset()) << "held at the end";

    pressToTheEnd(Qt::Key_PageUp);
    EXPECT_EQ(offset(), 0);
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Paragraph 0")));
}

TEST_F(LauncherCommandDetailScrollTests, ADocumentOfAnotherIDShowsFromItsTop) {
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    // Without a real offset to lose, the check for 0 below would pass on its own.
    ASSERT_GT(offset(), 0);

    auto next = detailDocument(paragraphs(QStringLiteral("Entry"), paragraphCount));
    // The new ID is what marks this as another document; a new text alone keeps the place, as the
    // next test shows.
    next.id = "next";
    view->setProperty("document", shown(next));
    settle();
    EXPECT_EQ(offset(), 0);
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Entry 0")));
}

TEST_F(LauncherCommandDetailScrollTests, ATextChangingUnderTheSameIDKeepsItsPlace) {
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    const auto scrolled = offset();
    const auto shownBefore = shownTexts();
    // Makes sure the paragraph changed in the second case is on screen at this offset; otherwise
    // that case would not test a visible change.
    ASSERT_TRUE(shownBefore.contains(QStringLiteral("Paragraph 20")));

    // Each text is built from the original, so the second change also restores paragraph 390.
    // Replacing "Paragraph 20" matches prefixes too and turns 200 to 209 into "Changed" entries,
    // all of them far below the visible part.
    const struct {
        const char* name;
        QString text;
        QString shownText;
    } changes[] = {
        {"a paragraph far below changes",
         paragraphs(QStringLiteral("Paragraph"), paragraphCount)
             .replace(QStringLiteral("Paragraph 390"), QStringLiteral("Changed 390")),
         QStringLiteral("Paragraph 20")},
        {"a shown paragraph changes",
         paragraphs(QStringLiteral("Paragraph"), paragraphCount)
             .replace(QStringLiteral("Paragraph 20"), QStringLiteral("Changed 20")),
         QStringLiteral("Changed 20")},
        {"paragraphs are added at the end", paragraphs(QStringLiteral("Paragraph"), paragraphCount + 5),
         QStringLiteral("Paragraph 20")},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        // The helper keeps the ID "doc" but adds no actions, so the first pass also removes the
        // Copy action the document started with.
        view->setProperty("document", shown(detailDocument(change.text)));
        settle();
        // Compared with the offset from before the first change, so a small shift in any pass
        // would be noticed and could not add up unseen.
        EXPECT_EQ(offset(), scrolled);
        EXPECT_TRUE(shownTexts().contains(change.shownText));
    }
}

} // namespace
