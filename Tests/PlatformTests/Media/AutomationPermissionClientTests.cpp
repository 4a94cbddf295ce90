/*
 * Checks how the names on the session bus decide whether a media player can be controlled, and how
 * a client applies that rule. The rule itself takes a list of names and a target. The client reads
 * the names on a worker queue and answers on the main executor, so a test has to run the queue
 * first and the executor second.
 */
#include "Platform/Media/AutomationPermissionClient.hpp"

#include "Support/ManualExecutor.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using AutomationStatus = AutomationPermissionStatus;

TEST(AutomationPermissionClientTests, APlayerIsControllableWhileItsNameIsOnTheBus) {
    const std::vector<std::string> names = {"org.freedesktop.DBus", "org.mpris.MediaPlayer2.spotify",
                                            "org.mpris.MediaPlayer2.vlc.instance4242", ":1.42"};
    struct Case {
        std::optional<std::vector<std::string>> names;
        std::string target;
        AutomationStatus status;
    };
    // A target matches the whole part after "org.mpris.MediaPlayer2." or the piece before a dot,
    // so "vlc" finds "vlc.instance4242" but "spot" does not find "spotify". An unreadable list, an
    // empty target or one with a slash is unavailable, which is kept apart from a player that is
    // not running.
    const Case cases[] = {
        {names, "spotify", AutomationStatus::authorized},
        {names, "vlc", AutomationStatus::authorized},
        {names, "vlc.instance4242", AutomationStatus::authorized},
        {names, "spot", AutomationStatus::notRunning},
        {names, "rhythmbox", AutomationStatus::notRunning},
        {std::nullopt, "spotify", AutomationStatus::unavailable},
        {names, "", AutomationStatus::unavailable},
        {names, "spotify/../x", AutomationStatus::unavailable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AutomationPermissionClient::statusForBusNames(c.names, c.target), c.status) << c.target;
    }
}

TEST(AutomationPermissionClientTests, ChecksRunInOrderOnTheQueueAndACancelledOneNeverAsks) {
    FakeClock clock;
    ManualExecutor main(clock);
    auto queue = std::make_shared<ManualWorkerPool>();
    int asked = 0;
    const auto client = AutomationPermissionClient::make(main, queue, [&]() -> std::optional<std::vector<std::string>> {
        ++asked;
        return std::vector<std::string>{"org.mpris.MediaPlayer2.spotify"};
    });

    std::vector<std::pair<std::string, AutomationStatus>> answers;
    CancellationToken cancelled;
    client.status("spotify", {}, [&](AutomationStatus status) { answers.emplace_back("status spotify", status); });
    client.request("vlc", cancelled, [&](AutomationStatus status) { answers.emplace_back("request vlc", status); });
    client.request("music", {}, [&](AutomationStatus status) { answers.emplace_back("request music", status); });
    // Nothing has run yet, so this cancels a check still waiting in the queue. The names are read
    // anew by each check that runs, hence two reads for three calls, and the cancelled caller gets
    // no answer.
    cancelled.cancel();
    queue->runAll();
    main.runUntilIdle();

    EXPECT_EQ(asked, 2);
    EXPECT_EQ(answers,
              (std::vector<std::pair<std::string, AutomationStatus>>{{"status spotify", AutomationStatus::authorized},
                                                                     {"request music", AutomationStatus::notRunning}}));
}
