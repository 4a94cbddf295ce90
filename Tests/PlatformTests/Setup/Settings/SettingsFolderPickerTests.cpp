/*
 * Follows a folder from the File Search pane's add action to the saved settings file, through
 * either the desktop portal's chooser or the settings' own window. A fake portal on a private bus
 * records requests and signals the user's answers, while key presses drive the own window. Portal
 * calls and window changes arrive through the event loop, so the tests wait for a condition before
 * checking it. A result counts as saved only when a second store reads it back from disk, which
 * needs a flush first.
 */
#include "FileSearchFeature/FileSearchPreferences.hpp"
#include "KestrovaneShared/Defaults/FileUserDefaultsStore.hpp"
#include "Platform/QtMainExecutor.hpp"
#include "Platform/Setup/Settings/QtSettingsPicker.hpp"
#include "SettingsFeature/FileSearchSettingsModel.hpp"
#include "Support/ManualExecutor.hpp"

#include "PlatformTests/PrivateBusTest.hpp"
#include "Support/LogCapture.hpp"
#include "Support/Qt/KeyboardDriving.hpp"
#include "Support/ScopedEnvironment.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QQuickItem>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

using namespace kestrovane;
namespace fs = std::filesystem;

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The desktop portal's file chooser: it keeps what it was asked, and answers when
// the test, standing in for the user, picks or cancels. Called on the bus's thread.
class FakeFileChooserPortal final : public QDBusVirtualObject {
public:
    // One OpenFile call as it arrived, together with the request path that the later Response
    // signal must be sent from.
    struct Asked {
        QString parentWindow;
        QString title;
        QVariantMap options;
        QString handle;
    };

    // Empty because calls are sorted out in handleMessage, not described by introspection data.
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // The tests read and change this state from their own thread while calls arrive here, so
        // the lock covers the whole decision and the reply.
        const std::lock_guard lock(mutex_);
        // Only the interface name is looked at, so a Get for any property of the file chooser is
        // answered with the version.
        if (message.member() == QLatin1String("Get") &&
            message.arguments().value(0).toString() == QLatin1String("org.freedesktop.portal.FileChooser")) {
            // A property comes back wrapped in a D-Bus variant; a bare number would give the reply
            // a different signature from the one Get has.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(version_))));
        } else if (message.member() == QLatin1String("OpenFile") && opens_) {
            const auto options = qdbus_cast<QVariantMap>(message.arguments().value(2));
            // Turns the caller's unique bus name into a path element: ":1.42" loses its colon and
            // becomes "1_42". With the token "abc" the handle ends in request/1_42/abc.
            auto sender = message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
            const auto handle = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                    .arg(sender, options.value(QStringLiteral("handle_token")).toString());
            asked_.push_back(
                {message.arguments().value(0).toString(), message.arguments().value(1).toString(), options, handle});
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(handle))));
        } else {
            // Also reached by OpenFile after refuseToOpen, so a refused chooser looks to the
            // caller like a missing method, and the request is not recorded.
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                                     QStringLiteral("No such method")));
        }
        // True tells Qt that the message has been dealt with, error replies included, so Qt sends
        // no reply of its own.
        return true;
    }

    void setVersion(uint version) {
        const std::lock_guard lock(mutex_);
        version_ = version;
    }
    void refuseToOpen() {
        const std::lock_guard lock(mutex_);
        opens_ = false;
    }
    [[nodiscard]] std::vector<Asked> asked() const {
        const std::lock_guard lock(mutex_);
        // Returns a copy made under the lock, so a test can go through it while more calls arrive.
        return asked_;
    }

    // The user's answer to the latest request, as the portal signals it.
    bool respond(const QDBusConnection& connection, uint response, const QStringList& uris = {}) const {
        // At least one request must have been recorded, because back() on an empty list is
        // undefined; the tests wait for it first. Going through asked() takes the lock, so this
        // method must not hold it already.
        auto signal = QDBusMessage::createSignal(
            asked().back().handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        // The response is 0 for a choice, 1 for a cancel and 2 for a chooser that ended some other
        // way. The uris entry is present even when the list is empty.
        signal << response << QVariantMap{{QStringLiteral("uris"), uris}};
        return connection.send(signal);
    }

private:
    // Mutable so that the const asked() can lock it.
    mutable std::mutex mutex_;
    // New enough for choosing folders; the test of an old portal lowers it to 2.
    uint version_ = 4;
    bool opens_ = true;
    std::vector<Asked> asked_;
};

class SettingsFolderPickerTests : public test::PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        // Home ends up with two subfolders, Documents and My Projects, and the keyboard test
        // relies on that order for its row numbers.
        fs::create_directories(projects / "Alpha");
        fs::create_directories(home / "Documents");
    }

    void TearDown() override {
        // A failed assertion can leave the chooser open. It is searched for among all the
        // application's windows, so it would be found by the next test too.
        if (auto* window = chooserWindow()) {
            window->hide();
        }
        PrivateBusTest::TearDown();
    }

    // Tests that want the own window simply do not call this, as no portal is then on the bus.
    [[nodiscard]] bool servePortal() { return serve(QStringLiteral("portal"), portalService, portalPath, portal); }

    // The File Search pane over a settings file, adding what the picker answers.
    struct Pane {
        // The picker gets a bus connection of its own, named apart from the portal's, so the two
        // talk over the bus as separate clients. The model is built from the picker and the store,
        // so it has to be declared after both.
        explicit Pane(SettingsFolderPickerTests& test)
            : picker({.main = test.main,
                      .pool = test.pool,
                      .parentWindow = {},
                      .showRefusal = {},
                      .portalBus = test.connection(QStringLiteral("settings"))}),
              defaults(test.settingsFile, test.clock),
              model(FileSearchPreferencesClient::userDefaults(defaults), picker.client().chooseSearchScope, [] {}) {}

        QtSettingsPicker picker;
        FileUserDefaultsStore defaults;
        FileSearchSettingsModel model;
    };

    // The scopes a fresh start reads from the settings file.
    [[nodiscard]] std::vector<std::string> savedScopes() const {
        // A new store has nothing in memory from the pane's, so a change that was never flushed
        // does not show up here.
        FileUserDefaultsStore reread(settingsFile, clock);
        return FileSearchPreferencesClient::userDefaults(reread).load().searchScopes;
    }

    // The settings' own chooser, shown where the portal cannot choose.
    [[nodiscard]] static QWindow* chooserWindow() {
        for (auto* window : QGuiApplication::topLevelWindows()) {
            // A hidden window may still exist, so visibility is checked as well as the title. The
            // tests take null to mean that the chooser has closed.
            if (window->isVisible() && window->title() == QLatin1String("Choose a folder to include in File Search.")) {
                return window;
            }
        }
        return nullptr;
    }

    [[nodiscard]] static QString fieldText(QWindow& window) {
        return window.findChild<QObject*>(QStringLiteral("folderPathField"))->property("text").toString();
    }
    [[nodiscard]] static int highlightedRow(QWindow& window) {
        // The value is -1 when no row is highlighted.
        return window.findChild<QObject*>(QStringLiteral("subfolderList"))->property("currentIndex").toInt();
    }
    [[nodiscard]] static int listedRows(QWindow& window) {
        return window.findChild<QObject*>(QStringLiteral("subfolderList"))->property("count").toInt();
    }

    // Declared first because the paths below are built from it, and destroyed last so that the
    // folder outlives what uses it.
    test::TemporaryDirectory folder;
    fs::path settingsFile = folder.path() / "config" / "defaults.json";
    fs::path home = folder.path() / "home";
    fs::path projects = home / "My Projects";
    test::ScopedEnvironment homeVariable{"HOME", home.string()};
    FakeClock clock;
    QtMainExecutor main;
    ManualWorkerPool pool;
    FakeFileChooserPortal portal;
};

} // namespace

TEST_F(SettingsFolderPickerTests, TheDesktopsChooserAddsTheFolderItPicksAndTheScopeIsSaved) {
    ASSERT_TRUE(servePortal());
    Pane pane(*this);
    pane.model.addSearchScope();
    // The request travels over the bus, so it has not arrived when addSearchScope returns.
    ASSERT_TRUE(test::processEventsUntil([&] { return portal.asked().size() == 1; }));
    const auto asked = portal.asked().front();
    EXPECT_EQ(asked.title, "Choose a folder to include in File Search.");
    EXPECT_EQ(asked.options.value(QStringLiteral("directory")), QVariant(true));
    EXPECT_EQ(asked.options.value(QStringLiteral("multiple")), QVariant(false));
    EXPECT_EQ(asked.options.value(QStringLiteral("accept_label")), QVariant(QStringLiteral("Add")));
    EXPECT_EQ(chooserWindow(), nullptr) << "the desktop's chooser stands in for the window";

    // The portal answers with file URLs, and the pane must end up with the plain path. It is sent
    // on the connection that serves the portal, so that it comes from the service that was asked.
    ASSERT_TRUE(portal.respond(connection(QStringLiteral("portal")), 0,
                               {QUrl::fromLocalFile(QString::fromStdString(projects.string())).toString()}));
    const auto added = [&] { return pane.model.preferences().searchScopes.back() == projects.string(); };
    ASSERT_TRUE(test::processEventsUntil(added)) << "the picked folder never reached the pane";
    pane.defaults.flush();
    EXPECT_EQ(savedScopes().back(), projects.string());
}

TEST_F(SettingsFolderPickerTests, ACancelledChooserAddsNothingAndTheNextOneIsAsked) {
    ASSERT_TRUE(servePortal());
    Pane pane(*this);
    const auto before = pane.model.preferences().searchScopes;
    pane.model.addSearchScope();
    ASSERT_TRUE(test::processEventsUntil([&] { return portal.asked().size() == 1; }));
    ASSERT_TRUE(portal.respond(connection(QStringLiteral("portal")), 1));
    pane.model.addSearchScope();
    ASSERT_TRUE(test::processEventsUntil([&] { return portal.asked().size() == 2; }))
        << "a cancelled chooser must end its turn";
    // Checked while the second chooser is still unanswered, so neither request has added anything.
    EXPECT_EQ(pane.model.preferences().searchScopes, before);
}

TEST_F(SettingsFolderPickerTests, WhereThePortalCannotChooseItsOwnWindowDoesAndSaysWhy) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> answer;
        const char* logged;
    };
    // The rows share one portal and build on each other, so their order matters. The first needs
    // an empty bus, the second puts the portal there, the third raises its version again and the
    // last makes it refuse. The third also waits for the first recorded request, which works
    // because no earlier row gets as far as OpenFile.
    const std::vector<Case> cases = {
        {"no portal on the bus", [] {}, [] {}, "the desktop portal has no file chooser"},
        {"a portal too old to choose folders",
         [&] {
             ASSERT_TRUE(servePortal());
             portal.setVersion(2);
         },
         [] {}, "the desktop portal's file chooser is version 2, which cannot choose folders"},
        {"a chooser that ends without an answer", [&] { portal.setVersion(4); },
         [&] {
             ASSERT_TRUE(test::processEventsUntil([&] { return !portal.asked().empty(); }));
             ASSERT_TRUE(portal.respond(connection(QStringLiteral("portal")), 2));
         },
         "the desktop's file chooser ended without an answer"},
        {"a portal that cannot open its chooser", [&] { portal.refuseToOpen(); }, [] {},
         "the desktop portal could not open its file chooser"},
    };
    for (const auto& item : cases) {
        // Made anew for each row, so that the single line expected below belongs to this row
        // alone.
        const test::LogCapture log;
        item.prepare();
        Pane pane(*this);
        const auto before = pane.model.preferences().searchScopes;
        pane.model.addSearchScope();
        // Runs after the request, because an answer needs a recorded request to refer to.
        item.answer();
        ASSERT_TRUE(test::processEventsUntil([] { return chooserWindow() != nullptr; })) << item.name;
        const auto lines = log.lines("Settings");
        ASSERT_EQ(lines.size(), 1U) << item.name;
        EXPECT_NE(lines[0].message.find(item.logged), std::string::npos) << item.name << ": " << lines[0].message;
        // Closes the window before the next row, whose wait would otherwise be met by this one.
        test::pressKey(*chooserWindow(), Qt::Key_Escape);
        ASSERT_TRUE(test::processEventsUntil([] { return chooserWindow() == nullptr; })) << item.name;
        EXPECT_EQ(pane.model.preferences().searchScopes, before) << item.name;
    }
}

TEST_F(SettingsFolderPickerTests, TheKeysWalkTheOwnChooserToAFolderWhichIsSaved) {
    Pane pane(*this);
    pane.model.addSearchScope();
    ASSERT_TRUE(test::processEventsUntil([] { return chooserWindow() != nullptr; }));
    auto& window = *chooserWindow();
    EXPECT_EQ(fieldText(window).toStdString(), home.string() + "/") << "it starts at home";

    // The field now ends in "my", which names no folder, so home stays listed with that as the
    // name begun. Documents is row 0 and My Projects row 1, matched regardless of case.
    test::typeText(window, QStringLiteral("my"));
    ASSERT_TRUE(test::processEventsUntil([&] { return highlightedRow(window) == 1; }))
        << "the subfolder begun is highlighted";
    // Tab completes the highlighted name into the field and adds the slash, which moves the
    // listing into that folder.
    test::pressKey(window, Qt::Key_Tab);
    EXPECT_EQ(fieldText(window).toStdString(), projects.string() + "/");
    ASSERT_TRUE(test::processEventsUntil([&] { return listedRows(window) == 1; })) << "Alpha, inside My Projects";
    // Nothing has been typed after the slash yet, so there is no name to match and no row is
    // highlighted.
    EXPECT_EQ(highlightedRow(window), -1);
    test::pressKey(window, Qt::Key_Down);
    EXPECT_EQ(highlightedRow(window), 0) << "Alpha, inside My Projects";
    test::pressKey(window, Qt::Key_Return);

    // The saved scope is the folder without the slash that the field still shows.
    const auto added = [&] { return pane.model.preferences().searchScopes.back() == projects.string(); };
    ASSERT_TRUE(test::processEventsUntil(added)) << "Return chooses the folder in the field, not the highlighted one";
    EXPECT_EQ(chooserWindow(), nullptr);
    pane.defaults.flush();
    EXPECT_EQ(savedScopes().back(), projects.string());
}

TEST_F(SettingsFolderPickerTests, AFolderThatIsNotThereIsSaidAndNothingIsChosen) {
    Pane pane(*this);
    const auto before = pane.model.preferences().searchScopes;
    pane.model.addSearchScope();
    ASSERT_TRUE(test::processEventsUntil([] { return chooserWindow() != nullptr; }));
    auto& window = *chooserWindow();
    // Selects the whole text first, so that typing replaces the home path instead of adding to it.
    test::pressKey(window, Qt::Key_A, Qt::ControlModifier);
    test::typeText(window, QStringLiteral("/nowhere/at/all"));
    test::pressKey(window, Qt::Key_Return);
    const auto* hint = window.findChild<QObject*>(QStringLiteral("folderHint"));
    EXPECT_EQ(hint->property("text").toString(), QStringLiteral("There is no folder at “/nowhere/at/all”."));
    ASSERT_NE(chooserWindow(), nullptr) << "the chooser stays for another try";
    test::pressKey(window, Qt::Key_Escape);
    ASSERT_TRUE(test::processEventsUntil([] { return chooserWindow() == nullptr; }));
    EXPECT_EQ(pane.model.preferences().searchScopes, before);
}
