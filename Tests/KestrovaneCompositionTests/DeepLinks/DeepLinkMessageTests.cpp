/*
 * Checks the reader that gathers the bytes of one deep link message and decides whether to accept
 * them. Chunks are appended as they arrive, and finish() gives the verdict; after that an accepted
 * message offers its URL and, if a second line was sent, how the program was started. Rejection is
 * final, whatever is appended later.
 */
#include "KestrovaneComposition/DeepLinks/DeepLinkMessage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using Status = DeepLinkMessage::Status;

TEST(DeepLinkMessageTests, AcceptsOnlyOneURLOfTheSchemeWithinTheSizeBound) {
    // The prefix alone is 22 bytes, so this text is 22 bytes longer than the maximum.
    const std::string longLauncherURL = "kestrovane://launcher/" + std::string(DeepLinkMessage::maximumBytes, 'a');
    struct Case {
        std::string name;
        std::vector<std::string> chunks;
        Status status;
    };
    // The accepted row at the bound holds 22 + 2026 = 2048 bytes before its line feed. A final
    // line feed is optional, but a carriage return counts as a control character and is refused.
    // Hosts are not judged here: an unknown host or one in capitals passes, and the router decides
    // about it later.
    const std::vector<Case> cases{
        {"one line", {"kestrovane://settings\n"}, Status::accepted},
        {"no line feed", {"kestrovane://launcher"}, Status::accepted},
        {"split over reads", {"kestro", "vane://launcher?from=x", "\n"}, Status::accepted},
        {"at the bound", {std::string("kestrovane://launcher/") + std::string(2026, 'a') + "\n"}, Status::accepted},
        {"over the bound", {longLauncherURL}, Status::rejected},
        {"two URLs in one read", {"kestrovane://launcher\nkestrovane://settings\n"}, Status::rejected},
        {"two URLs over two reads", {"kestrovane://launcher\n", "kestrovane://settings"}, Status::rejected},
        {"another scheme", {"https://example.com\n"}, Status::rejected},
        {"unknown host", {"kestrovane://store\n"}, Status::accepted},
        {"host in capitals", {"kestrovane://SETTINGS\n"}, Status::accepted},
        {"a control character", {"kestrovane://bo\x1bgus\n"}, Status::rejected},
        {"carriage return", {"kestrovane://settings\r\n"}, Status::rejected},
        {"empty", {}, Status::rejected},
        {"only a line feed", {"\n"}, Status::rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeepLinkMessage message;
        for (const auto& chunk : c.chunks) {
            // The verdict must not depend on where the chunks are split, so only finish() is
            // checked.
            message.append(chunk);
        }
        EXPECT_EQ(message.finish(), c.status);
        if (c.status == Status::accepted) {
            // The line feed ends the message and must not become part of the URL.
            EXPECT_EQ(message.url().find('\n'), std::string::npos);
            EXPECT_TRUE(message.url().starts_with("kestrovane://"));
        }
    }
}

TEST(DeepLinkMessageTests, ARejectedMessageStaysRejected) {
    DeepLinkMessage message;
    // One byte too many is refused by append() itself, before finish() is called.
    EXPECT_EQ(message.append(std::string(DeepLinkMessage::maximumBytes + 1, 'x')), Status::rejected);
    // A valid URL after the overflow must not start a new message.
    EXPECT_EQ(message.append("kestrovane://settings"), Status::rejected);
    EXPECT_EQ(message.finish(), Status::rejected);
}

TEST(DeepLinkMessageTests, AStartsActivationLineMayFollowTheURL) {
    const std::string longToken(LaunchActivation::maximumTokenBytes + 1, 't');
    struct Case {
        std::string name;
        std::string bytes;
        std::optional<LaunchActivation> activation; // accepted with it; none: rejected
    };
    // The second line is a kind, "plain" or "link", optionally followed by one space and a token.
    // A kind alone means no token, but "plain " with nothing after the space is refused, as is an
    // empty second line. Its closing line feed may be missing.
    const std::vector<Case> cases{
        {"plain start with a token", "kestrovane://launcher\nplain abc_TIME1\n", LaunchActivation{true, "abc_TIME1"}},
        {"link without a token", "kestrovane://settings\nlink", LaunchActivation{false, std::nullopt}},
        {"unknown kind", "kestrovane://launcher\nhotkey abc\n", std::nullopt},
        {"token with a space", "kestrovane://launcher\nplain a b\n", std::nullopt},
        {"empty token", "kestrovane://launcher\nplain \n", std::nullopt},
        {"token too long", "kestrovane://launcher\nplain " + longToken, std::nullopt},
        {"a third line", "kestrovane://launcher\nplain\nplain\n", std::nullopt},
        {"an empty second line", "kestrovane://launcher\n\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeepLinkMessage message;
        message.append(c.bytes);
        EXPECT_EQ(message.finish(), c.activation ? Status::accepted : Status::rejected);
        if (c.activation) {
            EXPECT_EQ(message.activation(), c.activation);
            EXPECT_EQ(message.url().find('\n'), std::string::npos);
            // Sender and receiver share this format, so parse() must accept what line() writes and
            // return an equal value.
            EXPECT_EQ(LaunchActivation::parse(c.activation->line()), c.activation) << "its own line reads back";
        }
    }
}
