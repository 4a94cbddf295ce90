#include "LauncherFeature/Views/Detail/LauncherCommandDetailValues.hpp"
#include "LauncherFeature/Views/Markdown/LauncherMarkdownLinks.hpp"

#include "../ViewsTestSupport.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace kestrovane;

namespace {

QVariantMap document(const QString& text, QVariantMap extra = {}) {
    extra.insert(QStringLiteral("id"), QStringLiteral("doc"));
    extra.insert(QStringLiteral("title"), QStringLiteral("Document"));
    extra.insert(QStringLiteral("text"), text);
    return extra;
}

QStringList blockKinds(const QVariantMap& content) {
    QStringList kinds;
    for (const auto& block : content.value(QStringLiteral("blocks")).toList()) {
        kinds.append(block.toMap().value(QStringLiteral("kind")).toString());
    }
    return kinds;
}

TEST(LauncherCommandDetailValuesTests, ContentChoosesTheTitleAndKeepsTheBodyBlocks) {
    struct Case {
        const char* name;
        QVariantMap document;
        QString title;
        QStringList kinds;
    };
    const std::vector<Case> cases = {
        {"leading heading becomes the title", document("# Report\n\nBody"), "Report", {"paragraph"}},
        {"image keeps the document title",
         document("# Report\n\nBody", {{"imagePath", "/tmp/a.png"}}),
         "Document",
         {"paragraph"}},
        {"level-2 heading stays",
         document("## Part\n\nBody", {{"subtitle", "  Sub  "}}),
         "Sub",
         {"heading", "paragraph"}},
        {"every block kind",
         document("Text\n\n- item\n\n> quote\n\n```\ncode\n```\n\n| a |\n|---|\n| b |\n\n---"),
         "Document",
         {"paragraph", "list", "quote", "code", "table", "divider"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto content = LauncherCommandDetailValues::content(c.document);
        EXPECT_EQ(content.value(QStringLiteral("title")).toString(), c.title);
        EXPECT_EQ(blockKinds(content), c.kinds);
    }
}

TEST(LauncherCommandDetailValuesTests, MetadataComesFromTheTextOnlyInThePanelAndOnlyTwoActionsShow) {
    QVariantList actions;
    for (const auto* id : {"a", "b", "c", "d", "e"}) {
        actions.append(QVariantMap{{"id", id}, {"title", id}});
    }
    const auto withSection = document("Body\n\n## Metadata\n**Status:** Failed\n", {{"actions", actions}});
    const auto content = LauncherCommandDetailValues::content(withSection);
    const auto items = content.value(QStringLiteral("metadataItems")).toList();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].toMap().value(QStringLiteral("style")).toString(), "tag");
    EXPECT_EQ(items[0].toMap().value(QStringLiteral("value")).toString(), "Failed");
    EXPECT_EQ(blockKinds(content), QStringList({"paragraph"}));
    EXPECT_EQ(content.value(QStringLiteral("actions")).toList().size(), 2);
    // The preview reads only the document's own items.
    EXPECT_TRUE(LauncherCommandDetailValues::previewItems(withSection).isEmpty());
}

TEST(LauncherCommandDetailValuesTests, LinkItemsOpenOnlyAddressesThatParse) {
    struct Case {
        QVariant target;
        QString linkTarget;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("https://example.org/a"), QStringLiteral("https://example.org/a")},
        {QStringLiteral("no scheme"), QString()},
        {QVariant(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toString().toStdString());
        QVariantMap item{{"title", "Site"}, {"value", "Example"}, {"style", "link"}};
        if (c.target.isValid()) {
            item.insert(QStringLiteral("target"), c.target);
        }
        const auto items = LauncherCommandDetailValues::previewItems(document("", {{"metadata", QVariantList{item}}}));
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0].toMap().value(QStringLiteral("linkTarget")).toString(), c.linkTarget);
    }
}

TEST(LauncherCommandDetailValuesTests, ADocumentsQmlFormReadsBackAsTheSameDocument) {
    LauncherCommandIcon icon;
    icon.systemImage = "globe";
    icon.remoteURL = "https://example.com/icon.png";
    icon.tint = CommandIconTint::blue;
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
        const auto properties = commandDetailDocumentProperties(item.document);
        auto expected = item.document;
        expected.actions.clear(); // the QML form keeps only each action's id and title
        EXPECT_EQ(commandDetailDocument(properties), expected);
        const auto actions = properties.value(QStringLiteral("actions")).toList();
        ASSERT_EQ(actions.size(), qsizetype(item.document.actions.size()));
        for (qsizetype index = 0; index < actions.size(); ++index) {
            EXPECT_EQ(actions[index].toMap().value(QStringLiteral("id")).toString().toStdString(),
                      item.document.actions[static_cast<std::size_t>(index)].id);
        }
    }
}

TEST(LauncherCommandDetailValuesTests, ScrollKeysStepFromTheOffsetHeldToTheContent) {
    struct Case {
        qreal current;
        int key;
        qreal expected;
    };
    const std::vector<Case> cases = {
        {0, Qt::Key_Up, 0},        {0, Qt::Key_Down, 52},         {52, Qt::Key_PageDown, 472},
        {472, Qt::Key_PageUp, 52}, {900, Qt::Key_PageDown, 1000}, {30, Qt::Key_Left, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(LauncherCommandDetailValues::scrollTarget(c.current, c.key, 1000), c.expected);
    }
}

TEST(LauncherCommandDetailValuesTests, TagsFlowOntoANewLineWhenTheyPassTheWidth) {
    const QVariantList sizes = {QVariantMap{{"width", 60}, {"height", 20}}, QVariantMap{{"width", 70}, {"height", 20}},
                                QVariantMap{{"width", 80}, {"height", 20}}};
    const auto arrangement = LauncherCommandDetailValues::tagArrangement(150, sizes);
    const auto offsets = arrangement.value(QStringLiteral("offsets")).toList();
    ASSERT_EQ(offsets.size(), 3);
    EXPECT_EQ(offsets[1].toMap().value(QStringLiteral("x")).toDouble(), 65);
    EXPECT_EQ(offsets[2].toMap().value(QStringLiteral("y")).toDouble(), 25);
    EXPECT_EQ(arrangement.value(QStringLiteral("width")).toDouble(), 135);
    EXPECT_EQ(arrangement.value(QStringLiteral("height")).toDouble(), 45);
}

TEST(LauncherMarkdownLinksTests, OnlyWebAndMailAddressesReachTheOpener) {
    ViewsTestSupport::viewsTestApplication();
    QQmlEngine engine;
    std::vector<std::string> opened;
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
        opened.clear();
        EXPECT_EQ(links->open(QString::fromUtf8(c.address)), c.opens);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    }
}

// The texts of every text edit under `item`, in the visual item tree.
void collectShownTexts(const QQuickItem& item, QStringList& texts) {
    if (auto* text = item.property("textDocument").value<QQuickTextDocument*>()) {
        texts.append(text->textDocument()->toPlainText());
    }
    for (const auto* child : item.childItems()) {
        collectShownTexts(*child, texts);
    }
}

TEST(LauncherCommandDetailViewTests, AFailureDocumentShowsItsTitleCodeAndFailedTag) {
    ViewsTestSupport::viewsTestApplication();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(
        "import Kestrovane.Launcher\nLauncherCommandDetailView { width: 750; height: 474; document: ({id: \"f\", "
        "title: \"Failure\", text: \"# Command Failed\\n\\n```\\nError: refused\\n```\\n\\n## Metadata\\n**Status:** "
        "Failed\\n\"}) }",
        QUrl(QStringLiteral("qrc:/detail.qml")));
    const std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(view, nullptr) << component.errorString().toStdString();
    QStringList shown;
    collectShownTexts(*view, shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("Command Failed")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Error: refused")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Failed")));
}

} // namespace
