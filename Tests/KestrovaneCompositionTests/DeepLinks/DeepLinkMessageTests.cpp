#include "KestrovaneComposition/DeepLinks/DeepLinkMessage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrovane;
using Status = DeepLinkMessage::Status;

TEST(DeepLinkMessageTests, AcceptsOnlyOneRoutableURLWithinTheSizeBound) {
    const std::string longLauncherURL = "kestrovane://launcher/" + std::string(DeepLinkMessage::maximumBytes, 'a');
    struct Case {
        std::string name;
        std::vector<std::string> chunks;
        Status status;
    };
    const std::vector<Case> cases{
        {"one line", {"kestrovane://settings\n"}, Status::accepted},
        {"no line feed", {"kestrovane://launcher"}, Status::accepted},
        {"split over reads", {"kestro", "vane://launcher?from=x", "\n"}, Status::accepted},
        {"at the bound", {std::string("kestrovane://launcher/") + std::string(2026, 'a') + "\n"}, Status::accepted},
        {"over the bound", {longLauncherURL}, Status::rejected},
        {"two URLs in one read", {"kestrovane://launcher\nkestrovane://settings\n"}, Status::rejected},
        {"two URLs over two reads", {"kestrovane://launcher\n", "kestrovane://settings"}, Status::rejected},
        {"another scheme", {"https://example.com\n"}, Status::rejected},
        {"unknown host", {"kestrovane://store\n"}, Status::rejected},
        {"host in capitals", {"kestrovane://SETTINGS\n"}, Status::rejected},
        {"carriage return", {"kestrovane://settings\r\n"}, Status::rejected},
        {"empty", {}, Status::rejected},
        {"only a line feed", {"\n"}, Status::rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeepLinkMessage message;
        for (const auto& chunk : c.chunks) {
            message.append(chunk);
        }
        EXPECT_EQ(message.finish(), c.status);
        if (c.status == Status::accepted) {
            EXPECT_EQ(message.url().find('\n'), std::string::npos);
            EXPECT_TRUE(message.url().starts_with("kestrovane://"));
        }
    }
}

TEST(DeepLinkMessageTests, ARejectedMessageStaysRejected) {
    DeepLinkMessage message;
    EXPECT_EQ(message.append(std::string(DeepLinkMessage::maximumBytes + 1, 'x')), Status::rejected);
    EXPECT_EQ(message.append("kestrovane://settings"), Status::rejected);
    EXPECT_EQ(message.finish(), Status::rejected);
}
