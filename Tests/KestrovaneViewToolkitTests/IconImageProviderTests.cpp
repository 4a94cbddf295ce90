/*
 * Drives the icon provider from an image address to a finished picture, with a fake client in
 * place of real icon loading. The fake holds the completion of each load, so a test decides when
 * the load ends and with what. The test then looks at the response's image, its error text and the
 * number of finished signals. Most tests call the provider directly through the fixture, and the
 * last two go through a QML engine.
 */
#include "KestrovaneViewToolkit/Images/IconImageProvider.hpp"

#include "Support/Qt/QtTestApplication.hpp"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageResponse>
#include <QQuickItem>
#include <QQuickTextureFactory>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrovane;

namespace {

QImage filled(int side, QColor colour) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

LauncherCommand command(const std::string& id, const std::string& localPath) {
    return LauncherCommand(LauncherCommandIdentity(id, CommandCategory::applications),
                           {.title = "Files", .icon = {.systemImage = "folder.fill", .localPath = localPath}}, {},
                           std::nullopt, LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{"ran"}});
}

// An icon client whose answers the test gives, recording what it was asked.
struct FakeIcons {
    // The callbacks capture this object's address, so it must stay in place and alive for as long
    // as the returned client is used.
    KestrovaneIconClient client() {
        return {
            .commandIcon =
                [this](const LauncherCommand& asked, CancellationToken token, KestrovaneIconClient::Completion done) {
                    askedCommands.push_back(asked.id());
                    tokens.push_back(token);
                    pending.push_back(std::move(done));
                },
            .workspaceFileIcon =
                [this](const std::string& path, std::optional<QSizeF> size, bool trimmed, CancellationToken token,
                       KestrovaneIconClient::Completion done) {
                    askedWorkspaceIcons.push_back({path, size, trimmed});
                    tokens.push_back(token);
                    pending.push_back(std::move(done));
                },
            .localAssetFileIcon = {},
            .cachedRemoteFileIcon = [this](const std::string& url) -> KestrovaneIconClient::Image {
                probedURLs.push_back(url);
                // The cache probe answers at once through its return value and leaves nothing in
                // pending, unlike the loads around it.
                return url == cachedURL ? std::optional(filled(8, Qt::green)) : std::nullopt;
            },
            .remoteFileIcon =
                [this](const std::string& url, CancellationToken token, KestrovaneIconClient::Completion done) {
                    fetchedURLs.push_back(url);
                    tokens.push_back(token);
                    pending.push_back(std::move(done));
                },
        };
    }

    std::string cachedURL = "https://example.com/cached.png";
    struct WorkspaceRequest {
        std::string path;
        std::optional<QSizeF> size;
        bool trimmed;
        bool operator==(const WorkspaceRequest&) const = default;
    };

    std::vector<std::string> askedCommands;
    std::vector<WorkspaceRequest> askedWorkspaceIcons;
    std::vector<std::string> probedURLs;
    std::vector<std::string> fetchedURLs;
    // Each load adds one entry here and one to pending, so equal indexes belong to the same load.
    std::vector<CancellationToken> tokens;
    std::vector<KestrovaneIconClient::Completion> pending;
};

class IconImageProviderTests : public ::testing::Test {
protected:
    // The response for an `image://` address, with the main thread's queued work run.
    std::unique_ptr<QQuickImageResponse> request(const QUrl& source, QSize size = {}) {
        const QString id = source.toString(QUrl::FullyEncoded).section(QLatin1Char('/'), 3);
        std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, size));
        // A signal sent from inside requestImageResponse would come before this connection and go
        // uncounted. An immediate answer is therefore counted only if it is queued and then
        // delivered by processEvents.
        QObject::connect(response.get(), &QQuickImageResponse::finished, [this] { ++finishedCount; });
        QCoreApplication::processEvents();
        return response;
    }

    static QImage imageOf(const QQuickImageResponse& response) {
        // The caller owns the factory that textureFactory returns. A response without an image may
        // give null, which becomes a null image here.
        std::unique_ptr<QQuickTextureFactory> factory(response.textureFactory());
        return factory ? factory->image() : QImage();
    }

    QApplication* application = kestrovane::test::qtGuiTestApplication();
    // Declared before the provider, whose client points into it. Members are destroyed in reverse
    // order, so the fake outlasts the provider.
    FakeIcons icons;
    IconImageProvider provider{icons.client()};
    int finishedCount = 0;
};

TEST_F(IconImageProviderTests, ACachedRemoteIconAnswersWithoutFetching) {
    ASSERT_TRUE(provider.hasCachedRemoteIcon(icons.cachedURL));
    EXPECT_FALSE(provider.hasCachedRemoteIcon("https://example.com/other.png"));
    const auto response = request(IconImageProvider::remoteIconSource(icons.cachedURL));
    EXPECT_EQ(finishedCount, 1);
    // No size was requested, so the fake's 8 by 8 image must arrive unscaled.
    EXPECT_EQ(imageOf(*response).size(), QSize(8, 8));
    EXPECT_TRUE(icons.fetchedURLs.empty());
}

TEST_F(IconImageProviderTests, RemoteAndCommandIconsLoadThroughTheClientByTheirKeys) {
    struct Case {
        const char* name;
        bool remote;
        std::optional<QColor> answer;
    };
    const Case cases[] = {
        {"remote icon loads", true, QColor(Qt::red)},
        {"remote icon fails", true, std::nullopt},
        {"command icon loads", false, QColor(Qt::blue)},
        {"command icon missing", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning in place clears the records of the previous case but keeps the address that
        // the provider's client captured.
        icons = {};
        finishedCount = 0;
        // A remote address with a space and a command key with unit separators survive the address.
        const std::string url = "https://example.com/a b.png?x=1";
        const auto files = command("app:files", "/usr/share/applications/files.desktop");
        const auto response =
            request(c.remote ? IconImageProvider::remoteIconSource(url) : provider.commandIconSource(files), {4, 4});
        ASSERT_EQ(icons.pending.size(), 1U);
        if (c.remote) {
            EXPECT_EQ(icons.probedURLs, std::vector<std::string>{url});
            EXPECT_EQ(icons.fetchedURLs, std::vector<std::string>{url});
        } else {
            EXPECT_EQ(icons.askedCommands, std::vector<std::string>{"app:files"});
        }
        // The request has reached the client but has no answer yet, so finishing now would be too
        // early.
        EXPECT_EQ(finishedCount, 0);
        icons.pending.front()(c.answer ? std::optional(filled(16, *c.answer)) : std::nullopt);
        EXPECT_EQ(finishedCount, 1);
        // Success and failure both finish the response; the error text is what tells them apart.
        EXPECT_EQ(response->errorString().isEmpty(), c.answer.has_value());
        if (c.answer) {
            // The answer is 16 pixels wide, so this size shows that the provider scaled it to the
            // requested 4 by 4.
            EXPECT_EQ(imageOf(*response).size(), QSize(4, 4));
            EXPECT_EQ(imageOf(*response).pixelColor(2, 2), *c.answer);
        }
    }
}

TEST_F(IconImageProviderTests, AWorkspaceIconIsAskedWithItsPathSizeAndTrimming) {
    const std::string path = "/usr/share/applications/org.example.Files App.desktop";
    // Two sizes are in play: 64 by 64 travels in the address and reaches the client, while 32 by
    // 32 is the size of the finished image.
    const auto trimmed = request(IconImageProvider::workspaceIconSource(path, {64, 64}, true), {32, 32});
    const auto whole = request(IconImageProvider::workspaceIconSource(path, {16, 24}, false));
    EXPECT_EQ(icons.askedWorkspaceIcons,
              (std::vector<FakeIcons::WorkspaceRequest>{{path, QSizeF(64, 64), true}, {path, QSizeF(16, 24), false}}));

    // Only the first load is answered. The second stays open, which is why one finished signal is
    // expected and not two.
    icons.pending.at(0)(filled(64, Qt::blue));
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(imageOf(*trimmed).size(), QSize(32, 32));
}

TEST_F(IconImageProviderTests, TheBrandMarkIsFilledWithTheAskedColourAtTheAskedSize) {
    const auto response = request(IconImageProvider::brandMarkSource(qRgb(255, 84, 107)), {40, 40});
    EXPECT_EQ(finishedCount, 1);
    const QImage mark = imageOf(*response);
    ASSERT_EQ(mark.size(), QSize(40, 40));
    // The search looks for a single opaque pixel of the exact colour, since pixels along the
    // mark's edge may be blended and others left empty.
    bool filled = false;
    for (int y = 0; y < mark.height() && !filled; ++y) {
        for (int x = 0; x < mark.width() && !filled; ++x) {
            const QColor pixel = mark.pixelColor(x, y);
            filled = pixel.alpha() == 255 && pixel.red() == 255 && pixel.green() == 84 && pixel.blue() == 107;
        }
    }
    EXPECT_TRUE(filled);
}

TEST_F(IconImageProviderTests, AnUnknownCommandKeyFailsWithoutAskingTheClient) {
    (void)provider.commandIconSource(command("app:files", "/a.desktop"));
    // The key is well formed, but no address was made for this command. The response must still
    // finish, with an error, so that whoever waits for it is released.
    const auto unknown = request(QUrl(QStringLiteral("image://kestrovane-icon/command/app%3Aother")));
    EXPECT_EQ(finishedCount, 1);
    EXPECT_FALSE(unknown->errorString().isEmpty());
    EXPECT_TRUE(icons.askedCommands.empty());
}

TEST_F(IconImageProviderTests, CancellingCancelsTheLoadAndDropsItsLateAnswer) {
    const auto response = request(provider.commandIconSource(command("app:files", "/a.desktop")));
    ASSERT_EQ(icons.tokens.size(), 1U);
    response->cancel();
    EXPECT_TRUE(icons.tokens.front().isCancelled());
    QCoreApplication::processEvents();
    EXPECT_EQ(finishedCount, 1); // the engine waits for it to clean up
    // The fake still holds the completion, so it can be called after the cancel. It must neither
    // finish the response a second time nor give it an image.
    icons.pending.front()(filled(16, Qt::red));
    EXPECT_EQ(finishedCount, 1);
    EXPECT_TRUE(imageOf(*response).isNull());
}

TEST_F(IconImageProviderTests, AQmlImageShowsTheIconTheClientAnswers) {
    QQmlEngine engine;
    // The engine owns the installed provider, so this reference is good only while the engine
    // lives and the provider is not replaced.
    auto& installed = IconImageProvider::install(engine, icons.client());
    QQmlComponent component(&engine);
    // Uncached: Qt keeps images by address for the whole process, across engines.
    component.setData("import QtQuick\nImage { asynchronous: true; cache: false }", QUrl());
    std::unique_ptr<QObject> image(component.createWithInitialProperties(
        {{"source", installed.commandIconSource(command("app:files", "/a.desktop"))}}));
    ASSERT_NE(image, nullptr) << component.errorString().toStdString();
    // The Image loads asynchronously, so events have to run until the request arrives at the fake.
    ASSERT_TRUE(kestrovane::test::processEventsUntil([&] { return !icons.pending.empty(); }));
    icons.pending.front()(filled(16, Qt::blue));
    // Status 2 is Image.Loading. The wait also ends on an error, which the check for 1 then
    // catches.
    ASSERT_TRUE(kestrovane::test::processEventsUntil([&] { return image->property("status").toInt() != 2; }));
    EXPECT_EQ(image->property("status").toInt(), 1); // Image.Ready
    EXPECT_EQ(image->property("implicitWidth").toInt(), 16);
}

TEST_F(IconImageProviderTests, InstallingReplacesTheEnginesProviderUnlessAskedToKeepOne) {
    QQmlEngine engine;
    EXPECT_EQ(IconImageProvider::of(engine), nullptr);
    auto& first = IconImageProvider::installUnlessPresent(engine, icons.client());
    EXPECT_EQ(IconImageProvider::of(engine), &first) << "none yet: one is put in";
    EXPECT_EQ(&IconImageProvider::installUnlessPresent(engine, icons.client()), &first) << "later windows share it";
    // The engine drops the provider it held, so the first reference is not used after this call.
    auto& second = IconImageProvider::install(engine, icons.client());
    EXPECT_EQ(IconImageProvider::of(engine), &second);
}

} // namespace
