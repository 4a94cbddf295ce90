/*
 * Checks how a clipboard history item becomes a launcher command, and which actions that command
 * then offers. The builders make one snapshot per kind of copy, clipboardCommand() maps it at a
 * fixed time in Oslo, and the tests read the title, subtitle, section, keywords, detail document
 * and execution. The action resolvers take only the finished command, so what they need must have
 * been stored in it by the mapping. The last test gathers the symbols of rows and actions and
 * looks for ones that have no drawing.
 */
#include "ClipboardFeature/ClipboardItemSnapshot.hpp"
#include "KestrovaneColor/ColorInterpreterService.hpp"
#include "LauncherFeature/Clipboard/LauncherClipboardCommandMapper.hpp"
#include "LauncherFeature/Clipboard/LauncherClipboardDateTexts.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <set>

using namespace kestrovane;
using namespace std::chrono;
using EntryKind = ClipboardHistoryEntryKind;
namespace Mapper = LauncherClipboardCommandMapper;

namespace {

// Oslo is one hour ahead of UTC in winter.
WallTime oslo(year_month_day day, hours hour, minutes minute = 0min, seconds second = 0s) {
    return WallTime(sys_days(day) + hour + minute + second - 1h);
}

// Monday 14 December 2026, 10:00 in Oslo.
const WallTime clipboardNow = oslo(2026y / December / 14, 10h);

LauncherClipboardDateTexts dates() {
    return {*LocalCalendar::make("Europe/Oslo", "en_US_POSIX"), *LocalCalendar::make("Europe/Oslo", "en_US_POSIX")};
}

// The base for links and colours as well, which therefore share the id E1. The intent repeats the
// text, because the intent holds what gets copied while the entry holds what is shown.
ClipboardItemSnapshot textItem(std::string text) {
    return {.entry = {.id = "E1", .text = text, .copiedAt = clipboardNow, .kind = EntryKind::text},
            .intent = ClipboardSelectionIntents::CopyText{text}};
}

// The size goes into both the entry and the preview, and either side may be missing, which lets a
// test ask for an image with only one known dimension.
ClipboardItemSnapshot imageItem(std::optional<std::int64_t> width, std::optional<std::int64_t> height) {
    return {.entry = {.id = "IMG",
                      .text = "Image",
                      .copiedAt = clipboardNow,
                      .kind = EntryKind::image,
                      .imageFilename = "A.png",
                      .sourceURL = "https://photos.example.org/sunset",
                      .pixelWidth = width,
                      .pixelHeight = height},
            .preview = {.localPreviewPath = "/data/ClipboardImages/A.png",
                        .detailImagePath = "/data/ClipboardImages/A.png",
                        .previewPixelWidth = width,
                        .previewPixelHeight = height},
            .intent = ClipboardSelectionIntents::CopyImage{"/data/ClipboardImages/A.png"}};
}

// Without a path there is no file to copy, so the intent falls back to copying the text.
ClipboardItemSnapshot fileItem(std::optional<std::string> path) {
    return {.entry = {.id = "F", .text = "report", .copiedAt = clipboardNow, .kind = EntryKind::file, .filePath = path},
            .intent = path ? ClipboardSelectionIntent(ClipboardSelectionIntents::CopyFile{*path})
                           : ClipboardSelectionIntents::CopyText{"report"}};
}

// An image link has both addresses set and a plain link only the parsed one; that difference
// selects the photo symbol and the wording for images.
ClipboardItemSnapshot linkItem(std::string address, bool isImage) {
    auto item = textItem(address);
    item.preview.parsedURL = address;
    if (isImage) {
        item.preview.imageURL = address;
    }
    return item;
}

// Uses the real interpreter, so the notations and the name are those of the given text. The entry
// keeps the text as written, even when the title shows it normalized.
ClipboardItemSnapshot colorItem(const std::string& text = "#ff6600") {
    auto item = textItem(text);
    item.color = ColorInterpreterService::interpret(text);
    return item;
}

LauncherCommand clipboardCommand(const ClipboardItemSnapshot& item, std::int64_t position = 0) {
    return Mapper::command(item, position, clipboardNow, dates());
}

// Treats a resolver that gives no answer and one that answers with an empty list alike. A test
// that needs the difference has to compare the optional itself.
std::vector<std::string> clipboardActionIDs(const std::optional<Mapper::Actions>& actions) {
    std::vector<std::string> result;
    for (const auto& action : actions.value_or(Mapper::Actions{})) {
        result.push_back(action.id);
    }
    return result;
}

} // namespace

TEST(LauncherClipboardCommandMapperTests, CopiesAreSectionedByTheirDay) {
    struct Case {
        WallTime copiedAt;
        std::string section;
    };
    // Sections follow calendar days, not elapsed hours: 23:59 on the 13th is "Yesterday" although
    // it is barely ten hours ago. A weekday name reaches back six days, to Tuesday the 8th at
    // midnight. One second earlier is the 7th, a Monday like today, and gets its date instead. A
    // copy dated two days ahead also gets a weekday name, and a date from the year before shows no
    // year.
    const std::vector<Case> cases{
        {oslo(2026y / December / 14, 0h), "Recent"},    {oslo(2026y / December / 13, 23h, 59min), "Yesterday"},
        {oslo(2026y / December / 8, 0h), "Tuesday"},    {oslo(2026y / December / 7, 23h, 59min, 59s), "7 Dec"},
        {oslo(2026y / December / 16, 9h), "Wednesday"}, {oslo(2025y / December / 7, 12h), "7 Dec"},
    };
    for (const auto& c : cases) {
        auto item = textItem("note");
        item.entry.copiedAt = c.copiedAt;
        EXPECT_EQ(clipboardCommand(item).identity().sectionTitle, c.section) << c.section;
    }
}

TEST(LauncherClipboardCommandMapperTests, TitlesFollowTheKindAndAreCutByCharacters) {
    // The letter takes two bytes in UTF-8, so 118 of them fill 236 bytes. A cut that counted bytes
    // would shorten this text or split a letter.
    std::string accents118;
    for (int index = 0; index < 118; ++index) {
        accents118 += "é";
    }
    auto linked = linkItem("https://example.com/a", false);
    linked.preview.linkTitle = "Example Page";
    // An empty link title must count as missing, so that the row falls back to the address instead
    // of showing a blank title.
    auto untitled = linkItem("https://example.com/b", false);
    untitled.preview.linkTitle = "";
    struct Case {
        ClipboardItemSnapshot item;
        std::string title;
    };
    // A text of 118 characters stays whole; with one more, the first 118 are kept and three dots
    // follow. Runs of white space become one space, and text with nothing else gets a generic
    // title. The size of an image appears only when both dimensions are known. A file is named by
    // the last part of its path, ignoring a trailing slash or trailing spaces, and without a path
    // it is "File", not its entry text.
    const std::vector<Case> cases{
        {textItem(accents118), accents118},
        {textItem(accents118 + "x"), accents118 + "..."},
        {textItem(" \t\n "), "Clipboard Item"},
        {textItem("one\ttwo\n\n  three"), "one two three"},
        {linked, "Example Page"},
        {untitled, "https://example.com/b"},
        {colorItem(), "#FF6600"},
        {imageItem(800, 600), "Image (800x600)"},
        {imageItem(800, std::nullopt), "Image"},
        {fileItem("/home/ana/Reports/"), "Reports"},
        {fileItem("/home/ana/q3.pdf  "), "q3.pdf"},
        {fileItem(std::nullopt), "File"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clipboardCommand(c.item).presentation().title, c.title) << c.item.entry.text;
    }
}

TEST(LauncherClipboardCommandMapperTests, SubtitlesShowHostsOrTheTimeOfCopy) {
    struct Case {
        ClipboardItemSnapshot item;
        std::string subtitle;
        std::string symbol;
    };
    const std::vector<Case> cases{
        {linkItem("https://WWW.Example.COM/path", false), "example.com", "link"},
        {linkItem("https://www.cdn.example.com/cat.png", true), "cdn.example.com", "photo"},
        {linkItem("file:///tmp/a.png", true), "Image URL", "photo"},
        {linkItem("file:///tmp/notes", false), "URL", "link"},
        {textItem(" \n "), "10:00", "doc.text"},
        {colorItem(), "10:00", "circle.fill"},
        {imageItem(1, 1), "10:00", "photo"},
        {fileItem("/a/b"), "10:00", "doc"},
    };
    for (const auto& c : cases) {
        const auto presentation = clipboardCommand(c.item).presentation();
        EXPECT_EQ(presentation.subtitle, c.subtitle) << c.item.entry.text;
        EXPECT_EQ(presentation.icon.systemImage, c.symbol) << c.item.entry.text;
    }
}

TEST(LauncherClipboardCommandMapperTests, TheCommandCarriesIdentityIconsKeywordsAndTheCopy) {
    auto item = textItem("hello");
    item.entry.sourceApplicationName = "Text Editor";
    // For a text copy the preview path names the source application, and it is passed on unchanged
    // as the path of the icon.
    item.preview.localPreviewPath = "/usr/share/applications/org.gnome.TextEditor.desktop";
    const auto mapped = clipboardCommand(item, 7);

    EXPECT_EQ(mapped.id(), "clipboard:E1");
    // The usage key equals the id, so usage is tracked per history entry.
    EXPECT_EQ(mapped.identity().usageKey, "clipboard:E1");
    EXPECT_EQ(mapped.identity().category, CommandCategory::clipboard);
    EXPECT_EQ(mapped.presentation().icon.localPath, item.preview.localPreviewPath);
    EXPECT_EQ(mapped.presentation().accessory.systemImage, "doc.on.doc");
    // The position in the history becomes the priority, here 7.
    EXPECT_EQ(mapped.search().priority(), 7);
    // Five fixed words come first, then the copied text and the source application. Because the
    // text is a keyword, a search can match beyond what the shortened title shows.
    EXPECT_EQ(mapped.search().keywords(), (std::vector<std::string>{"clipboard", "history", "copy", "paste",
                                                                    "portapapeles", "hello", "Text Editor"}));
    EXPECT_EQ(mapped.execution(), (LauncherCommandExecution{CommandAction::CopyToClipboard{"hello"}, true}));

    EXPECT_EQ(clipboardCommand(fileItem("/a/b")).execution().action, CommandAction(CommandAction::CopyFile{"/a/b"}));
    // An image has no useful text of its own, so its source address is added as the last keyword.
    EXPECT_EQ(clipboardCommand(imageItem(1, 1)).search().keywords().back(), "https://photos.example.org/sunset");
}

TEST(LauncherClipboardCommandMapperTests, DetailDocumentsDescribeEachKind) {
    struct Case {
        std::string name;
        ClipboardItemSnapshot item;
        std::string title;
        std::string text;
        std::optional<std::string> contentText;
        std::vector<std::pair<std::string, std::string>> metadata;
        std::string symbol;
    };
    auto imageLink = linkItem("https://cdn.example.com/cat.png", true);
    // The entry of a link carries no size, so the size row has to come from the preview.
    imageLink.preview.previewPixelWidth = 320;
    imageLink.preview.previewPixelHeight = 200;
    auto fromEditor = textItem("hello");
    fromEditor.entry.sourceApplicationName = "Text Editor";
    // For images and image links the text is assembled from the metadata, one "title: value" line
    // per row, while contentText holds only what was copied: nothing for an image, the address for
    // an image link. With a single known dimension the size row is left out. The size is written
    // "800 x 600" here, but "800x600" in the row title. Files, colours and plain text use the
    // copied text for both fields.
    const std::vector<Case> cases{
        {"image",
         imageItem(800, 600),
         "Clipboard Image",
         "Size: 800 x 600\nSource: https://photos.example.org/sunset",
         "",
         {{"Size", "800 x 600"}, {"Source", "https://photos.example.org/sunset"}},
         "photo"},
        {"image of one size",
         imageItem(800, std::nullopt),
         "Clipboard Image",
         "Source: https://photos.example.org/sunset",
         "",
         {{"Source", "https://photos.example.org/sunset"}},
         "photo"},
        {"image link",
         imageLink,
         "Clipboard Image URL",
         "Size: 320 x 200\nSource: https://cdn.example.com/cat.png",
         "https://cdn.example.com/cat.png",
         {{"Size", "320 x 200"}, {"Source", "https://cdn.example.com/cat.png"}},
         "photo"},
        {"file", fileItem("/a/b"), "Clipboard File", "report", "report", {{"Path", "/a/b"}}, "doc"},
        {"file without path", fileItem(std::nullopt), "Clipboard File", "report", "report", {}, "doc"},
        {"colour", colorItem(), "Clipboard Color", "#ff6600", "#ff6600", {}, "doc.on.clipboard"},
        {"text", fromEditor, "Clipboard Item", "hello", "hello", {{"Application", "Text Editor"}}, "doc.on.clipboard"},
    };
    for (const auto& c : cases) {
        const auto mapped = clipboardCommand(c.item);
        const auto* document = mapped.content().detailDocument();
        // Stops the test at the first item without a document, since the checks below dereference
        // the pointer.
        ASSERT_NE(document, nullptr) << c.name;
        EXPECT_EQ(document->id, "clipboard-detail:" + c.item.entry.id) << c.name;
        EXPECT_EQ(document->title, c.title) << c.name;
        EXPECT_EQ(document->text, c.text) << c.name;
        EXPECT_EQ(document->contentText, c.contentText) << c.name;
        EXPECT_EQ(document->systemImage, c.symbol) << c.name;
        EXPECT_EQ(document->imagePath, c.item.preview.detailImagePath) << c.name;
        std::vector<std::pair<std::string, std::string>> metadata;
        // Flattened to pairs so that the order of the rows is compared as well as their content.
        for (const auto& item : document->metadata) {
            metadata.emplace_back(item.title, item.value);
        }
        EXPECT_EQ(metadata, c.metadata) << c.name;
    }
}

TEST(LauncherClipboardCommandMapperTests, EachResolverAnswersOnlyForItsCommands) {
    // A system command, outside the clipboard category. It stands for commands that the copy,
    // colour and remove resolvers must leave alone.
    const auto history =
        LauncherCommand(LauncherCommandIdentity("system:clipboard-history", CommandCategory::system),
                        {.title = "Clipboard History", .subtitle = "System"}, {}, std::nullopt,
                        LauncherCommandSearchMetadata({}, 0), {CommandAction::OpenClipboardHistory{}, true});
    // In the clipboard category and able to copy, but its id lacks the "clipboard:" prefix, so
    // there is no history entry behind it that could be removed.
    const auto otherClipboard = LauncherCommand(
        LauncherCommandIdentity("pinned:1", CommandCategory::clipboard), {.title = "Pinned"}, {}, std::nullopt,
        LauncherCommandSearchMetadata({}, 0), {CommandAction::CopyToClipboard{"x"}, true});
    struct Case {
        std::string name;
        LauncherCommand command;
        std::vector<std::string> openHistory, colorDefault, copy, colors, remove;
    };
    const std::vector<std::string> none;
    // The order matters, because it is the order in which the actions are listed. The hex is kept
    // apart, as it joins this list only when the copied text is not the hex itself.
    const std::vector<std::string> otherNotations{"color:copy-rgb",     "color:copy-hsl",   "color:copy-p3",
                                                  "color:copy-lch",     "color:copy-oklch", "color:copy-nscolor",
                                                  "color:copy-uicolor", "color:copy-name"};
    auto allColours = otherNotations;
    allColours.insert(allColours.begin(), "color:copy-hex");
    // The columns after the command follow the order of the checks below: open history, colour
    // default, copy, other colours, remove. An image gets no copy action from these resolvers,
    // only the removal. A colour copied as hex answers both as colour default and as plain copy
    // under the same id, "default:copy".
    const std::vector<Case> cases{
        {"open history", history, {"default:open-clipboard-history"}, none, none, none, none},
        {"text", clipboardCommand(textItem("hi")), none, none, {"default:copy"}, none, {"clipboard:remove"}},
        // The copy is the hex: "Copy HEX" is the default, once.
        {"colour",
         clipboardCommand(colorItem()),
         none,
         {"default:copy"},
         {"default:copy"},
         otherNotations,
         {"clipboard:remove"}},
        // Copied in another notation: the copy keeps its own title and the hex is listed.
        {"colour in another notation",
         clipboardCommand(colorItem("rgb(255, 102, 0)")),
         none,
         none,
         {"default:copy"},
         allColours,
         {"clipboard:remove"}},
        {"file", clipboardCommand(fileItem("/a/b")), none, none, {"default:copy-file"}, none, {"clipboard:remove"}},
        {"image", clipboardCommand(imageItem(1, 1)), none, none, none, none, {"clipboard:remove"}},
        {"clipboard without prefix", otherClipboard, none, none, {"default:copy"}, none, none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clipboardActionIDs(Mapper::openHistoryAction(c.command)), c.openHistory) << c.name;
        EXPECT_EQ(clipboardActionIDs(Mapper::colorDefaultAction(c.command)), c.colorDefault) << c.name;
        EXPECT_EQ(clipboardActionIDs(Mapper::copyAction(c.command)), c.copy) << c.name;
        EXPECT_EQ(clipboardActionIDs(Mapper::colorActions(c.command)), c.colors) << c.name;
        EXPECT_EQ(clipboardActionIDs(Mapper::removeAction(c.command)), c.remove) << c.name;
    }
    // The three results are compared as optionals because the id lists above hide the difference:
    // a history entry gives one action, another clipboard command gives an empty list, and a
    // command outside the clipboard gives no answer at all.
    EXPECT_EQ(Mapper::removeAction(clipboardCommand(imageItem(1, 1))).value_or(Mapper::Actions{}).size(), 1U);
    EXPECT_EQ(Mapper::removeAction(otherClipboard), std::optional(Mapper::Actions{}));
    EXPECT_EQ(Mapper::removeAction(history), std::nullopt);
}

TEST(LauncherClipboardCommandMapperTests, ActionsCarryTheirTitlesAndWhatTheyRun) {
    const auto colour = clipboardCommand(colorItem());
    // front() refers into the temporary list, so the action is copied here. Binding it to a
    // reference would leave it dangling after this statement.
    const auto fallback = Mapper::colorDefaultAction(colour)->front();
    EXPECT_EQ(fallback.title, "Copy HEX");
    EXPECT_EQ(fallback.subtitle, "#FF6600");
    // The subtitle shows the normalized hex, but Return copies the text exactly as it was first
    // copied, in lower case.
    EXPECT_EQ(fallback.commandAction, CommandAction(CommandAction::CopyToClipboard{"#ff6600"}));
    EXPECT_EQ(fallback.shortcut, LauncherKeyboardShortcut(LauncherKeyboardShortcut::Literal("Return")));

    const auto rgb = clipboardCommand(colorItem("rgb(255, 102, 0)"));
    const auto hex = Mapper::colorActions(rgb)->front();
    EXPECT_EQ(hex.title, "Copy HEX");
    // The copied text was in another notation, so the hex comes from the interpreted colour, in
    // upper case. It has no shortcut, since Return belongs to the default action.
    EXPECT_EQ(hex.commandAction, CommandAction(CommandAction::CopyToClipboard{"#FF6600"}));
    EXPECT_EQ(hex.shortcut, std::nullopt);
    EXPECT_TRUE(hex.dismissesLauncher);
    // With the hex in front, index 3 is the P3 notation and index 6 the NSColor code.
    EXPECT_EQ(Mapper::colorActions(rgb)->at(3).systemImage, "sparkles");
    EXPECT_EQ(Mapper::colorActions(rgb)->at(6).systemImage, "chevron.left.forwardslash.chevron.right");

    auto unnamed = colorItem("rgb(255, 102, 0)");
    // Without a name there is nothing for the last action to copy, so the nine actions of this
    // colour become eight.
    unnamed.color->displayName = "";
    EXPECT_EQ(Mapper::colorActions(clipboardCommand(unnamed))->size(), 8U);
    auto approximate = colorItem();
    // The copied text is a hex here, but the name is still the last action. Its title must admit
    // that the name is only the nearest one.
    approximate.color->displayNameIsApproximate = true;
    EXPECT_EQ(Mapper::colorActions(clipboardCommand(approximate))->back().title, "Copy Closest Name");

    const auto remove = Mapper::removeAction(clipboardCommand(textItem("hi")))->front();
    EXPECT_EQ(remove.title, "Remove from History");
    EXPECT_EQ(remove.subtitle, "hi");
    // The action carries the id of the entry without the "clipboard:" prefix that the command id
    // has.
    EXPECT_EQ(remove.commandAction, CommandAction(CommandAction::RemoveClipboardHistoryItem{"E1"}));
    // Removing keeps the launcher open, whereas the colour copy above closes it.
    EXPECT_FALSE(remove.dismissesLauncher);
}

// Every kind of copy, with the symbols of its row, its accessory and every action it
// offers, and the action of the clipboardCommand that opens the history.
TEST(LauncherClipboardCommandMapperTests, EverySymbolOfAClipboardRowAndItsActionsHasADrawing) {
    // A set, because many rows and actions share symbols and one report per missing drawing is
    // enough.
    std::set<std::string> symbols;
    // Asks the five resolvers about the same command. Those that do not apply contribute nothing,
    // so the caller need not know which ones fit.
    const auto addActions = [&symbols](const LauncherCommand& mapped) {
        for (const auto& actions :
             {Mapper::openHistoryAction(mapped), Mapper::colorDefaultAction(mapped), Mapper::copyAction(mapped),
              Mapper::colorActions(mapped), Mapper::removeAction(mapped)}) {
            for (const auto& action : actions.value_or(Mapper::Actions{})) {
                symbols.insert(action.systemImage);
            }
        }
    };
    // Covers a file with and without a path and both kinds of link, since those variants choose
    // different symbols or actions. A new kind of copy has to be added here to have its symbols
    // checked.
    for (const auto& item :
         {textItem("hi"), imageItem(1, 1), fileItem("/a/b"), fileItem(std::nullopt),
          linkItem("https://example.org", false), linkItem("https://example.org/a.png", true), colorItem()}) {
        const auto mapped = clipboardCommand(item);
        symbols.insert(mapped.presentation().icon.systemImage);
        // The accessory symbol is optional, unlike the one of the icon, and an absent one must not
        // enter the set.
        if (const auto& accessory = mapped.presentation().accessory.systemImage) {
            symbols.insert(*accessory);
        }
        addActions(mapped);
    }
    // No clipboard item yields the action that opens the history, so the system command is added
    // by hand. Only its actions are gathered, not the symbol of its row.
    addActions(LauncherCommand(LauncherCommandIdentity("system:clipboard-history", CommandCategory::system),
                               {.title = "Clipboard History"}, {}, std::nullopt, LauncherCommandSearchMetadata({}, 0),
                               {CommandAction::OpenClipboardHistory{}, true}));
    // The matcher prints the contents of the result on failure, which names the symbols that lack
    // a drawing.
    EXPECT_THAT(kestrovane::test::symbolsWithoutDrawing(symbols), ::testing::IsEmpty());
}
