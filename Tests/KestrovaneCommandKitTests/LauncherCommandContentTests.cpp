/*
 * Checks how the pointer-returning readers of a command's content respond to the kind of payload
 * it holds, and how contents compare and hash. The first test reduces a content to six flags, one
 * per reader, and compares them with a table. The second builds pairs that differ in one respect
 * and expects different values and different hashes for them.
 */
#include "KestrovaneCommandKit/LauncherCommandContent.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrovane;

namespace {

// The channels are the hex bytes divided by 255: FF is 255, 7F is 127 and 50 is 80, which gives
// 1.0, 127/255 and 80/255.
ColorInterpretation coral() {
    return {.sourceText = "#FF7F50",
            .sourceFormatName = "HEX",
            .canonicalHex = "#FF7F50",
            .displayName = "Coral",
            .red = 1.0,
            .green = 127.0 / 255.0,
            .blue = 80.0 / 255.0,
            .alpha = 1.0};
}

CommandDetailDocument preview() {
    return {.id = "preview", .title = "Copied text", .text = "hello"};
}

// Which of the six readers answer, in the order detail, translation, colour,
// weather, tracking, file.
std::vector<bool> answers(const LauncherCommandContent& content) {
    // A reader answers when its pointer is not null. The order here must match the flag lists in
    // the table below, since rows are compared by position.
    return {content.detailDocument() != nullptr,      content.translationContent() != nullptr,
            content.colorInterpretation() != nullptr, content.weatherContent() != nullptr,
            content.trackingContent() != nullptr,     content.filePath() != nullptr};
}

} // namespace

TEST(LauncherCommandContentTests, ReadersSeeThroughClipboardEntries) {
    struct Case {
        const char* name;
        LauncherCommandContent content;
        std::vector<bool> answers;
    };
    // A clipboard entry is read by its filled fields: with a detail and a path, two readers
    // answer, and with none, no reader does.
    const std::vector<Case> cases = {
        {"standard", LauncherCommandContent(), {false, false, false, false, false, false}},
        {"empty clipboard", LauncherClipboardContent{}, {false, false, false, false, false, false}},
        {"clipboard colour", LauncherClipboardContent{.color = coral()}, {false, false, true, false, false, false}},
        {"clipboard file",
         LauncherClipboardContent{.detail = preview(), .filePath = "/tmp/a.png"},
         {true, false, false, false, false, true}},
        {"colour", coral(), {false, false, true, false, false, false}},
        {"file", LauncherCommandContent::File{"/tmp/notes.txt"}, {false, false, false, false, false, true}},
        {"detail", preview(), {true, false, false, false, false, false}},
        {"translation", LauncherTranslationContent{.targetText = "hola"}, {false, true, false, false, false, false}},
        {"weather", LauncherWeatherContent{.locationName = "Oslo"}, {false, false, false, true, false, false}},
        {"tracking", LauncherTrackingContent{.trackingNumber = "RR1"}, {false, false, false, false, true, false}},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(answers(item.content), item.answers) << item.name;
    }
    const LauncherCommandContent clipboardColour = LauncherClipboardContent{.color = coral()};
    EXPECT_EQ(*clipboardColour.colorInterpretation(), coral());
    // The temporary content lives until the end of the full expression, so the path can be read
    // through the pointer here.
    EXPECT_EQ(*LauncherCommandContent(LauncherCommandContent::File{"/tmp/notes.txt"}).filePath(), "/tmp/notes.txt");
}

TEST(LauncherCommandContentTests, ContentsAreEqualByCaseAndEveryPayloadField) {
    const LauncherTrackingEventContent posted{"2025-03-01", "Buenos Aires", "Posted", "Received at the counter"};
    const LauncherTrackingEventContent delivered{"2025-03-04", "Rosario", "Delivered", "Handed over"};
    const LauncherTrackingContent inOrder{.trackingNumber = "RR1", .events = {posted, delivered}};
    const LauncherTrackingContent reversed{.trackingNumber = "RR1", .events = {delivered, posted}};
    auto otherAlpha = coral();
    otherAlpha.alpha = 0.5;

    // The last three pairs hold the same or empty data under different cases, so the case itself
    // must count.
    const std::vector<std::pair<LauncherCommandContent, LauncherCommandContent>> unequal = {
        {inOrder, reversed},
        {coral(), otherAlpha},
        {coral(), LauncherClipboardContent{.color = coral()}},
        {LauncherCommandContent(), LauncherCommandContent::File{""}},
        {LauncherClipboardContent{.filePath = "/a"}, LauncherCommandContent::File{"/a"}},
    };
    const auto hash = std::hash<LauncherCommandContent>{};
    for (const auto& [lhs, rhs] : unequal) {
        EXPECT_NE(lhs, rhs);
        // std::hash lets unequal values collide, so this asks for more than equality needs: the
        // hash must take in the case, the event order and the alpha.
        EXPECT_NE(hash(lhs), hash(rhs));
    }
    EXPECT_EQ(LauncherCommandContent(inOrder), LauncherCommandContent(inOrder));
    EXPECT_EQ(hash(coral()), hash(coral()));
    EXPECT_EQ(LauncherCommandContent(), LauncherCommandContent(LauncherCommandContent::Standard{}));
}
