#include "LauncherFeature/HUD/KestrovaneHUDSubtitleFitting.hpp"

#include "KestrovaneShared/Text/Text.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;

namespace {

// Lines measured in characters: a text fits when it has at most `room` of them.
std::function<bool(const std::string&)> roomFor(std::size_t room) {
    return [room](const std::string& text) { return text::graphemeCount(text) <= room; };
}

} // namespace

TEST(KestrovaneHUDSubtitleFittingTests, ALongPathGivesUpItsMiddleSoTheSentenceKeepsItsEnd) {
    const std::string sentence =
        "Could not start Broken Widget Studio: /usr/bin/definitely-missing-widget-studio is not installed.";
    struct Case {
        std::string subtitle;
        std::size_t room;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {sentence, 200, sentence},
        {sentence, 80, "Could not start Broken Widget Studio: /usr/bin/de…idget-studio is not installed."},
        // Quotes and the closing full stop stay outside the path.
        {"Could not open \"/home/ana/Documents/reports/2024/summary.txt\".", 50,
         "Could not open \"/home/ana/Docum…2024/summary.txt\"."},
        {"Remove it from /home/ana/.config/openbox/rc.xml, then check again.", 50,
         "Remove it from /home/a…x/rc.xml, then check again."},
        // Characters of more than one byte are kept or dropped whole.
        {"Missing: /ünïcödé/ünïcödé/ünïcödé.txt", 25, "Missing: /ünïcöd…cödé.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KestrovaneHUDSubtitleFitting::fitted(c.subtitle, roomFor(c.room)), c.shown) << c.subtitle;
    }
}

TEST(KestrovaneHUDSubtitleFittingTests, WithoutAPathOrRoomForAnyTheTextStaysAsItIs) {
    struct Case {
        std::string subtitle;
        std::size_t room;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"No application is set to open plain text files.", 20, "No application is set to open plain text files."},
        // The path at its shortest: two characters at each end.
        {"It is /a/very/long/path/indeed and more words follow here.", 10, "It is /a…ed and more words follow here."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KestrovaneHUDSubtitleFitting::fitted(c.subtitle, roomFor(c.room)), c.shown) << c.subtitle;
    }
}
