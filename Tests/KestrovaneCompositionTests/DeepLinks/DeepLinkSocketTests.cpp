/*
 * Checks how a second start of the program passes its links to the instance already running, over
 * a Unix socket. The location is prepared first, the server listens there, and the hand-off
 * connects and sends a URL with optional details of the start. Client and server share one thread
 * in most of these tests, so a hand-off returns before the server has called back, and the tests
 * must process Qt events before looking at what was opened. The last tests cover how arguments and
 * desktop variables are read into links and activation tokens.
 */
#include "KestrovaneComposition/DeepLinks/DeepLinkHandOff.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkRouter.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkServer.hpp"
#include "KestrovaneComposition/DeepLinks/DeepLinkSocketLocation.hpp"
#include "KestrovaneComposition/DeepLinks/LaunchActivation.hpp"

#include "KestrovaneShared/Processes/FileDescriptor.hpp"
#include "Support/Qt/QtTestApplication.hpp"
#include "Support/TemporaryDirectory.hpp"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace kestrovane;
using namespace kestrovane::test;
namespace fs = std::filesystem;
using Result = DeepLinkHandOff::Result;

namespace {

// Uses lstat, so a symbolic link is not followed to its target. If the path is missing, the zeroed
// struct gives 0, which does not match the expected 0700.
mode_t permissions(const fs::path& path) {
    struct stat status = {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 0777;
}

sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Copies the terminating null as well. The path must fit into sun_path, which has 108 bytes on
    // Linux.
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// A socket file nobody listens on, as a crashed run leaves behind.
void leaveStaleSocket(const std::string& path) {
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    const auto address = addressOf(path);
    // bind() creates the file, and closing the descriptor does not remove it. As listen() is not
    // called, a later connect() is refused.
    ASSERT_EQ(::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
}

// Sends raw bytes as a peer other than the hand-off would.
void sendRaw(const std::string& path, const std::string& bytes) {
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    const auto address = addressOf(path);
    // Connecting works before the server has processed any events, because the kernel queues the
    // connection for a listening socket.
    ASSERT_EQ(::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE would end the test
    // process.
    ASSERT_EQ(::send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

class DeepLinkSocketTests : public ::testing::Test {
protected:
    // The temporary root serves both as runtime directory and as the place for the fallback.
    // Passing false leaves the runtime directory out, which leads to the folder "kestrovane-" plus
    // the user id.
    DeepLinkSocketEnvironment environment(bool withRuntimeDirectory) const {
        return {withRuntimeDirectory ? std::optional(root.path().string()) : std::nullopt, root.path().string(),
                ::getuid()};
    }

    TemporaryDirectory root;
};

} // namespace

TEST_F(DeepLinkSocketTests, TheSocketLivesInAPrivateFolderOfThisUser) {
    EXPECT_EQ(DeepLinkSocketLocation::prepare(environment(true)),
              (root.path() / "kestrovane" / "deep-links.socket").string());
    EXPECT_EQ(permissions(root.path() / "kestrovane"), 0700u);

    const auto fallbackFolder = root.path() / ("kestrovane-" + std::to_string(::getuid()));
    fs::create_directory(fallbackFolder);
    // Opens the folder to 0777 explicitly, since the umask would limit what create_directory sets.
    // prepare() must then tighten an existing folder to 0700, not just create new ones correctly.
    fs::permissions(fallbackFolder, fs::perms::all);
    EXPECT_EQ(DeepLinkSocketLocation::prepare(environment(false)), (fallbackFolder / "deep-links.socket").string());
    EXPECT_EQ(permissions(fallbackFolder), 0700u);
}

TEST_F(DeepLinkSocketTests, AFolderOrFileThatIsNotThisUsersOwnIsRefused) {
    auto someoneElse = environment(false);
    // The test cannot create files as another user, so it shifts the expected id instead: the
    // folder belongs to the real user and no longer matches.
    someoneElse.userID = ::getuid() + 1;
    fs::create_directory(root.path() / ("kestrovane-" + std::to_string(someoneElse.userID)));
    EXPECT_EQ(DeepLinkSocketLocation::prepare(someoneElse), std::nullopt);

    // The chain ends in a real directory of this user, so a check that followed links would accept
    // it. The refusal shows that the link itself is examined.
    fs::create_directory_symlink(root.path(), root.path() / "elsewhere");
    fs::create_directory_symlink(root.path() / "elsewhere", root.path() / "kestrovane");
    EXPECT_EQ(DeepLinkSocketLocation::prepare(environment(true)), std::nullopt);

    const auto fallbackFolder = root.path() / ("kestrovane-" + std::to_string(::getuid()));
    fs::create_directory(fallbackFolder);
    // An ordinary file at the socket's path is refused, whereas a stale socket there gets
    // replaced, as a later test shows.
    std::ofstream(fallbackFolder / "deep-links.socket") << "not a socket";
    EXPECT_EQ(DeepLinkSocketLocation::prepare(environment(false)), std::nullopt);

    auto deep = environment(true);
    // With 120 more characters the socket path no longer fits the address structure, so no
    // location is returned instead of a cut-off one.
    deep.runtimeDirectory = root.path().string() + "/" + std::string(120, 'd');
    EXPECT_EQ(DeepLinkSocketLocation::prepare(deep), std::nullopt);
}

TEST_F(DeepLinkSocketTests, ASecondLaunchHandsItsURLsToTheRunningInstance) {
    qtGuiTestApplication();
    const auto path = *DeepLinkSocketLocation::prepare(environment(true));
    // The location is prepared but no server exists yet, so the caller learns that it is the first
    // instance.
    EXPECT_EQ(DeepLinkHandOff::handOver(path, {"kestrovane://settings"}), Result::noRunningInstance);
    // Declared before the server, whose callback refers to it, so that it is destroyed after the
    // server.
    std::vector<std::string> opened;
    DeepLinkServer server(path, [&](const std::string& url, const auto&) { opened.push_back(url); });
    ASSERT_TRUE(server.isListening());

    EXPECT_EQ(DeepLinkHandOff::handOver(path, {"kestrovane://settings"}), Result::handedOver);
    ASSERT_TRUE(processEventsUntil([&] { return opened.size() == 1; }));
    // An empty list also counts as handed over while an instance runs. The final comparison shows
    // that it opened nothing.
    EXPECT_EQ(DeepLinkHandOff::handOver(path, {}), Result::handedOver);
    EXPECT_EQ(DeepLinkHandOff::handOver(path, {"kestrovane://launcher"}), Result::handedOver);
    ASSERT_TRUE(processEventsUntil([&] { return opened.size() == 2; }));

    EXPECT_EQ(opened, (std::vector<std::string>{"kestrovane://settings", "kestrovane://launcher"}));
}

// The built program, started as a link from the desktop starts it while an instance runs.
TEST_F(DeepLinkSocketTests, AStartWithALinkThatNamesNothingSaysSoAndEndsWithAFailure) {
    qtGuiTestApplication();
    const auto path = *DeepLinkSocketLocation::prepare(environment(true));
    std::vector<std::string> opened;
    DeepLinkServer server(path, [&](const std::string& url, const auto&) { opened.push_back(url); });
    // The child gets the same runtime directory as the server, so both arrive at the same socket
    // path.
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(root.path().string()));
    QProcess program;
    program.setProcessEnvironment(variables);

    program.start(QStringLiteral(KESTROVANE_PROGRAM), {"kestrovane://bogus", "kestrovane://settings"});

    // This wait does not run the server's callbacks, so the child must be able to finish without
    // an answer from them.
    ASSERT_TRUE(program.waitForFinished(60'000));
    // One link that names nothing is enough for status 1, even though the settings link beside it
    // is valid.
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "");
    EXPECT_EQ(program.readAllStandardError().toStdString(),
              DeepLinkRouter::notFound("kestrovane://bogus")->sentence() + "\n");
    // The running instance still receives both links in order, the unknown one included.
    ASSERT_TRUE(processEventsUntil([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened, (std::vector<std::string>{"kestrovane://bogus", "kestrovane://settings"}));
}

TEST_F(DeepLinkSocketTests, AStartHandsOverHowItWasLaunchedWithItsURL) {
    qtGuiTestApplication();
    const auto path = *DeepLinkSocketLocation::prepare(environment(true));
    std::vector<std::pair<std::string, std::optional<LaunchActivation>>> opened;
    DeepLinkServer server(path, [&](const std::string& url, const std::optional<LaunchActivation>& activation) {
        opened.emplace_back(url, activation);
    });
    // The token contains slashes, hyphens and an underscore, which must survive the transfer
    // unchanged.
    const LaunchActivation plain{.isPlainStart = true, .token = "gnome-shell/kestrovane/1234-0-host_TIME99"};
    EXPECT_EQ(DeepLinkHandOff::handOver(path, {"kestrovane://launcher"}, plain), Result::handedOver);
    ASSERT_TRUE(processEventsUntil([&] { return opened.size() == 1; }));
    // Sent without activation details, to show that those of the previous connection do not carry
    // over.
    EXPECT_EQ(DeepLinkHandOff::handOver(path, {"kestrovane://settings"}), Result::handedOver);
    ASSERT_TRUE(processEventsUntil([&] { return opened.size() == 2; }));

    EXPECT_EQ(opened[0], std::pair(std::string("kestrovane://launcher"), std::optional(plain)));
    EXPECT_EQ(opened[1], std::pair(std::string("kestrovane://settings"), std::optional<LaunchActivation>()));
}

TEST_F(DeepLinkSocketTests, TheServerDropsAnythingButOneRoutableURL) {
    qtGuiTestApplication();
    const auto path = *DeepLinkSocketLocation::prepare(environment(true));
    std::vector<std::string> opened;
    DeepLinkServer server(path, [&](const std::string& url, const auto&) { opened.push_back(url); });

    // Three messages that must be dropped: a foreign scheme, two URLs in one message, and one of
    // 22 + 4096 = 4118 bytes.
    sendRaw(path, "https://example.com\n");
    sendRaw(path, "kestrovane://launcher\nkestrovane://settings\n");
    sendRaw(path, "kestrovane://launcher/" + std::string(4096, 'a'));
    // The valid URL goes last, so the wait below ends on it after the others were sent. It has no
    // line feed and must still be accepted.
    sendRaw(path, "kestrovane://settings");
    ASSERT_TRUE(processEventsUntil([&] { return !opened.empty(); }));

    EXPECT_EQ(opened, std::vector<std::string>{"kestrovane://settings"});
}

TEST_F(DeepLinkSocketTests, AStaleSocketIsReplacedButALiveOneIsLeftToItsInstance) {
    qtGuiTestApplication();
    const auto path = *DeepLinkSocketLocation::prepare(environment(true));
    leaveStaleSocket(path);
    // The file exists, yet nobody answers, so its presence alone must not count as a running
    // instance.
    ASSERT_EQ(DeepLinkHandOff::handOver(path, {}), Result::noRunningInstance);

    std::vector<std::string> opened;
    // Held by pointer so that the test can destroy this server before the end of its scope.
    auto first =
        std::make_unique<DeepLinkServer>(path, [&](const std::string& url, const auto&) { opened.push_back(url); });
    EXPECT_TRUE(first->isListening());
    // This server finds a live socket and must leave it alone; its callback fails the test if a
    // link ever arrives there.
    DeepLinkServer second(path, [](const std::string&, const auto&) { FAIL() << "the second server must not listen"; });
    EXPECT_FALSE(second.isListening());
    EXPECT_EQ(DeepLinkHandOff::handOver(path, {"kestrovane://launcher"}), Result::handedOver);
    ASSERT_TRUE(processEventsUntil([&] { return opened.size() == 1; }));

    first.reset();
    // A server removes its socket file when it is destroyed, so a clean end leaves no stale
    // socket.
    EXPECT_FALSE(fs::exists(path));
}

TEST(DeepLinkHandOffTests, LaunchURLsAreTheArgumentsOfTheApplicationsScheme) {
    // The first argument is skipped as the program's name, even when it looks like a link. After
    // that only the scheme decides, so an unknown host stays in the list and can be reported
    // later.
    EXPECT_EQ(DeepLinkHandOff::launchURLs({"kestrovane://settings", "kestrovane", "-platform", "xcb",
                                           "kestrovane://launcher/x", "https://example.com", "kestrovane://bogus"}),
              (std::vector<std::string>{"kestrovane://launcher/x", "kestrovane://bogus"}));
}

TEST(DeepLinkHandOffTests, AStartsActivationTokenComesFromTheDesktopsVariables) {
    struct Case {
        const char* activationToken;
        const char* startupID;
        std::optional<std::string> token;
    };
    const std::vector<Case> cases = {
        {"wayland-token", "x11-id_TIME5", "wayland-token"}, // Wayland's wins
        {nullptr, "x11-id_TIME5", "x11-id_TIME5"},
        {"with space", "x11-id_TIME5", "x11-id_TIME5"}, // unusable, so the next
        {"", nullptr, std::nullopt},
        {nullptr, nullptr, std::nullopt},
    };
    for (const auto& testCase : cases) {
        // Sets or clears both variables in each row, so nothing carries over from the row before
        // or from the desktop running the tests. A null pointer removes the variable, while ""
        // sets it to an empty value; both end up as no token.
        for (const auto& [name, value] : {std::pair("XDG_ACTIVATION_TOKEN", testCase.activationToken),
                                          std::pair("DESKTOP_STARTUP_ID", testCase.startupID)}) {
            if (value != nullptr) {
                ::setenv(name, value, 1);
            } else {
                ::unsetenv(name);
            }
        }
        EXPECT_EQ(LaunchActivation::ofThisStart({"kestrovane"}),
                  (LaunchActivation{.isPlainStart = true, .token = testCase.token}));
        // A link among the arguments makes the start a link start, whatever the variables hold.
        EXPECT_FALSE(LaunchActivation::ofThisStart({"kestrovane", "kestrovane://settings"}).isPlainStart);
    }
    ::unsetenv("XDG_ACTIVATION_TOKEN");
    ::unsetenv("DESKTOP_STARTUP_ID");
}

TEST(DeepLinkHandOffTests, ASecondPlainStartAsksForTheLauncher) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> handedOver;
    };
    // Options such as "-platform xcb" do not count as links, so such a start still asks for the
    // launcher. A link of the scheme replaces that default, even if its host is unknown.
    const std::vector<Case> cases = {
        {{"kestrovane"}, {"kestrovane://launcher"}},
        {{"kestrovane", "-platform", "xcb"}, {"kestrovane://launcher"}},
        {{"kestrovane", "kestrovane://settings"}, {"kestrovane://settings"}},
        {{"kestrovane", "kestrovane://elsewhere"}, {"kestrovane://elsewhere"}},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(DeepLinkHandOff::secondLaunchURLs(item.arguments), item.handedOver)
            << ::testing::PrintToString(item.arguments);
    }
}
