/*
 * Tests how remote link icons are found, loaded and dropped, with a fake client that holds each
 * network request until the test answers it. Icons in the cache are shown at once, and the others
 * are requested one after another. A new list or the end of the object must make late answers
 * harmless. The last test runs the same path through a QML text document, from its content to the
 * image resource.
 */
#include "LauncherFeature/Views/Markdown/LauncherMarkdownRemoteIcons.hpp"

#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownLinkIcon.hpp"
#include "LauncherFeature/Markdown/LauncherMarkdownText.hpp"

#include "../ViewsTestSupport.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickTextDocument>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace kestrovane {
namespace {

QImage filled(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    return image;
}

// An icon client with a memory cache and network loads the test answers.
struct FakeIcons {
    struct Request {
        // The token is kept with the request so a test can see whether the load was cancelled.
        std::string url;
        CancellationToken token;
        KestrovaneIconClient::Completion completion;
    };

    KestrovaneIconClient client() {
        KestrovaneIconClient client;
        // A miss gives no image, which sends the address on to remoteFileIcon.
        client.cachedRemoteFileIcon = [this](const std::string& url) -> KestrovaneIconClient::Image {
            const auto found = cached.find(url);
            return found == cached.end() ? std::nullopt : std::optional(found->second);
        };
        client.remoteFileIcon = [this](const std::string& url, CancellationToken token,
                                       KestrovaneIconClient::Completion completion) {
            requests.push_back({url, std::move(token), std::move(completion)});
        };
        return client;
    }

    // Answers the oldest request as a live client that ignores cancellation might.
    void answer(KestrovaneIconClient::Image image) {
        auto request = std::move(requests.front());
        // The request is moved out and erased before its completion runs, because the completion
        // may add the next request to this same list. Calling it first would let the list change
        // while its front is in use.
        requests.erase(requests.begin());
        request.completion(std::move(image));
    }

    std::map<std::string, QImage> cached;
    std::vector<Request> requests;
};

class LauncherMarkdownRemoteIconsTests : public ::testing::Test {
protected:
    void SetUp() override { (void)ViewsTestSupport::viewsTestApplication(); }

    FakeIcons fake;
    int changes = 0;
    // Declared after the fake and the counter, so it is destroyed before the things its callbacks
    // refer to.
    std::unique_ptr<LauncherMarkdownRemoteIcons> icons =
        std::make_unique<LauncherMarkdownRemoteIcons>(fake.client(), [this] { ++changes; });
};

TEST_F(LauncherMarkdownRemoteIconsTests, ShowsCachedIconsAtOnceAndLoadsTheRestOneAtATime) {
    // Twice as wide as it is high, so the test also sees that icons are made square.
    fake.cached["https://c.test/cached.png"] = filled(64, 32);
    icons->load({"https://c.test/a.png", "https://c.test/cached.png", "https://c.test/b.png"}, 14);

    ASSERT_EQ(icons->icons().size(), 1U);
    // A text size of 14 gives an icon of 17, just as 13 gives 16 in the last test.
    EXPECT_EQ(icons->icons().at("https://c.test/cached.png").size(), QSize(17, 17));
    ASSERT_EQ(fake.requests.size(), 1U);
    EXPECT_EQ(fake.requests[0].url, "https://c.test/a.png");

    // The failure stores nothing, but the request for b.png is made within this call.
    fake.answer(std::nullopt);
    ASSERT_EQ(fake.requests.size(), 1U) << "a failed load goes on to the next address";
    EXPECT_EQ(fake.requests[0].url, "https://c.test/b.png");
    fake.answer(filled(8, 8));
    EXPECT_TRUE(fake.requests.empty());
    EXPECT_EQ(icons->icons().size(), 2U);
    EXPECT_FALSE(icons->icons().contains("https://c.test/a.png"));
    // As many changes as icons stored: the failed address adds none.
    EXPECT_EQ(changes, 2);
}

TEST_F(LauncherMarkdownRemoteIconsTests, ANewListDropsWhatTheOldLoadBringsBack) {
    icons->load({"https://c.test/a.png"}, 14);
    icons->load({"https://c.test/a.png"}, 20);
    ASSERT_EQ(fake.requests.size(), 1U) << "the same addresses keep the running load";

    // Different addresses cancel the running load and start the new one without waiting for the
    // old answer.
    icons->load({"https://c.test/b.png"}, 14);
    ASSERT_EQ(fake.requests.size(), 2U);
    EXPECT_TRUE(fake.requests[0].token.isCancelled());
    // Requests are answered oldest first, so this is the cancelled a.png. Its image must be
    // ignored although it arrives; the second answer belongs to b.png and is kept.
    fake.answer(filled(8, 8));
    EXPECT_TRUE(icons->icons().empty());
    fake.answer(filled(8, 8));
    EXPECT_TRUE(icons->icons().contains("https://c.test/b.png"));
}

TEST_F(LauncherMarkdownRemoteIconsTests, ALoadFinishingAfterTheTextWentAwayStoresNothing) {
    icons->load({"https://c.test/a.png"}, 14);
    // Destroys the loader while its request is still open. The completion the fake holds must then
    // do nothing, without touching the destroyed object.
    icons.reset();
    const auto changesBefore = changes;
    fake.answer(filled(8, 8));
    EXPECT_EQ(changes, changesBefore);
}

} // namespace
TEST_F(LauncherMarkdownRemoteIconsTests, ShownTextDrawsTheVendorFaviconOnceItLoads) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The engine gets the fake's client, and the text document created in QML sends its requests
    // there.
    IconImageProvider::install(engine, fake.client());
    QQmlComponent component(&engine);
    // Text in the assistant look, whose links show icons.
    component.setData(R"(import QtQuick
        import Kestrovane.Launcher
        TextEdit {
            id: edit
            property alias content: built.content
            LauncherMarkdownTextDocument { id: built; target: edit.textDocument; appearance: 1 }
        })",
                      QUrl());
    // Declared after the engine and the component, so the item is destroyed before them.
    const std::unique_ptr<QObject> edit(component.create());
    ASSERT_NE(edit, nullptr) << component.errorString().toStdString();
    LauncherMarkdownText content("Ask ");
    content.append("the assistant", {.link = "https://claude.ai/new"});
    // Setting the content builds the text and starts the favicon load at once, as the request
    // below shows.
    edit->setProperty("content", QVariant::fromValue(content));

    const auto* document = edit->property("textDocument").value<QQuickTextDocument*>()->textDocument();
    // The name under which the document stores the favicon: a scheme followed by the
    // percent-encoded address. It must match the builder's naming exactly, or the lookup finds no
    // image.
    const QUrl favicon(QStringLiteral("kestrovane-remote-icon:") +
                       QString::fromLatin1(QUrl::toPercentEncoding(
                           QString::fromStdString(LauncherMarkdownLinkIcon::vendorFaviconURL()))));
    // Looks the resource up anew on each call, so the same check works before and after the
    // answer.
    const auto faviconImage = [&] { return document->resource(QTextDocument::ImageResource, favicon).value<QImage>(); };
    EXPECT_TRUE(faviconImage().isNull()) << "the fallback shows first";
    ASSERT_EQ(fake.requests.size(), 1U);
    EXPECT_EQ(fake.requests.front().url, LauncherMarkdownLinkIcon::vendorFaviconURL());

    fake.answer(filled(64, 32));
    EXPECT_EQ(faviconImage().size(), QSize(16, 16)) << "13-point text draws it 16 square";
}

} // namespace kestrovane
