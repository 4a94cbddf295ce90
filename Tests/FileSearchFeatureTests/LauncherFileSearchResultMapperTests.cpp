/*
 * Checks how a file search match turns into a launcher command, and how that command yields the
 * actions offered for it. The action functions receive the mapped command, not the match, so the
 * command must carry all they need, and they must recognise commands that didn't come from file
 * search. Two kinds of text run through the tests: what is shown, which has to be valid UTF-8, and
 * the path acted on, which has to keep its exact bytes.
 */
#include "ApplicationsFeature/InstalledApplication.hpp"
#include "FileSearchFeature/LauncherFileSearchResultMapper.hpp"

#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using namespace kestrovane;

namespace {

// The order inside the braces matters: initialisers run from left to right, so the path and name
// copy the extension before it is moved from. An empty extension leaves the dot, giving "Paper.".
FileSearchMatch fileMatch(FileSearchItemKind kind, std::string extension = "pdf") {
    return {"/home/al/Docs/Paper." + extension, "Paper." + extension, "~/Docs", std::move(extension), std::move(kind)};
}

} // namespace

TEST(LauncherFileSearchResultMapperTests, BuildsFileCommandsWithKindKeywordsAndPriority) {
    const auto command =
        LauncherFileSearchResultMapper::command(fileMatch(FileSearchFileKind{"PDF document"}), " pap", 2);
    EXPECT_EQ(command.id(), "file:/home/al/Docs/Paper.pdf");
    EXPECT_EQ(command.identity().usageKey, command.id());
    EXPECT_EQ(command.identity().category, CommandCategory::fileSearch);
    EXPECT_EQ(command.presentation().title, "Paper.pdf");
    EXPECT_EQ(command.presentation().subtitle, "~/Docs");
    EXPECT_EQ(command.presentation().icon,
              (LauncherCommandIcon{.systemImage = "doc.fill", .localPath = "/home/al/Docs/Paper.pdf"}));
    EXPECT_EQ(command.presentation().accessory.text, "PDF document");
    // The query comes first and keeps its leading space, so the command is still found by exactly
    // what was typed.
    EXPECT_EQ(command.search().keywords(),
              (std::vector<std::string>{" pap", "pdf", "~/Docs", "/home/al/Docs/Paper.pdf"}));
    EXPECT_EQ(command.search().priority(), 32);
    EXPECT_EQ(command.execution(),
              (LauncherCommandExecution{CommandAction::OpenPath{"/home/al/Docs/Paper.pdf"}, true}));
    EXPECT_EQ(command.content(), LauncherCommandContent(LauncherCommandContent::File{"/home/al/Docs/Paper.pdf"}));

    using Kind = LauncherFileSearchResultMapper::KindPresentation;
    // The folder's match carries the extension "pdf" too, which must not influence its label. For
    // files the label falls back in steps: the description, then the extension in capitals ("tar"
    // gives "TAR"), then plain "File".
    EXPECT_EQ(LauncherFileSearchResultMapper::kindPresentation(fileMatch(FileSearchFolderKind{})),
              (Kind{"folder.fill", "Folder"}));
    EXPECT_EQ(LauncherFileSearchResultMapper::kindPresentation(fileMatch(FileSearchFileKind{""}, "tar")),
              (Kind{"doc.fill", "TAR"}));
    EXPECT_EQ(LauncherFileSearchResultMapper::kindPresentation(fileMatch(FileSearchFileKind{}, "")),
              (Kind{"doc.fill", "File"}));
    // An empty extension is left out of the keywords instead of being added as an empty one.
    EXPECT_EQ(LauncherFileSearchResultMapper::command(fileMatch(FileSearchFileKind{}, ""), "q", 0).search().keywords(),
              (std::vector<std::string>{"q", "~/Docs", "/home/al/Docs/Paper."}));
}

TEST(LauncherFileSearchResultMapperTests, OffersOpenAndFileActionsOnlyForFileResults) {
    const auto command = LauncherFileSearchResultMapper::command(fileMatch(FileSearchFolderKind{}), "pa", 0);
    const auto defaults = LauncherFileSearchResultMapper::defaultActions(command);
    // A fatal assertion, because the lines below dereference the optional, and front() likewise
    // needs the size check that follows.
    ASSERT_TRUE(defaults.has_value());
    ASSERT_EQ(defaults->size(), 1u);
    EXPECT_EQ(defaults->front().id, "default:open-file");
    EXPECT_EQ(defaults->front().subtitle, "Paper.pdf");
    EXPECT_EQ(defaults->front().shortcut, LauncherKeyboardShortcut("Return"));
    EXPECT_EQ(defaults->front().commandAction, command.execution().action);

    const auto actions = LauncherFileSearchResultMapper::contextualActions(command, "/home/al");
    ASSERT_TRUE(actions.has_value());
    std::vector<std::string> ids;
    for (const auto& action : *actions) {
        ids.push_back(action.id);
    }
    // This order also fixes the positions used below: 0 is quick look, 1 show in finder, 2 copy
    // path, 3 copy file and 4 move to trash.
    EXPECT_EQ(ids, (std::vector<std::string>{"file:quick-look", "file:show-in-finder", "file:copy-path",
                                             "file:copy-file", "file:move-to-trash"}));
    const auto& copyPath = (*actions)[2];
    // The home is shortened to "~" for display only; the clipboard receives the full path.
    EXPECT_EQ(copyPath.subtitle, "~/Docs/Paper.pdf");
    EXPECT_EQ(copyPath.commandAction, CommandAction(CommandAction::CopyToClipboard{"/home/al/Docs/Paper.pdf"}));
    EXPECT_FALSE((*actions)[3].shortcut.has_value());
    EXPECT_TRUE((*actions)[1].dismissesLauncher);
    EXPECT_TRUE((*actions)[4].dismissesLauncher);
    EXPECT_FALSE((*actions)[0].dismissesLauncher);

    // A command from another source gives no value at all, which a caller can tell apart from an
    // empty list of actions.
    const LauncherCommand application =
        InstalledApplicationMapper::command({"/a/x.desktop", "x.desktop", "X", "X", "x", "x", "", {}});
    EXPECT_FALSE(LauncherFileSearchResultMapper::defaultActions(application).has_value());
    EXPECT_FALSE(LauncherFileSearchResultMapper::contextualActions(application, "/home/al").has_value());
}

TEST(LauncherFileSearchResultMapperTests, ANameThatIsNotUTF8IsShownDecodedAndActedOnByItsBytes) {
    // The byte E9 is "é" in Latin-1 but invalid on its own in UTF-8. The escape ends at "-", which
    // is no hex digit.
    const std::string path = "/home/al/caf\xe9-latin1.txt";
    const FileSearchMatch match{path, "caf\xe9-latin1.txt", "/home/al", "txt", FileSearchFileKind{}};
    const auto command = LauncherFileSearchResultMapper::command(match, "caf", 0);

    EXPECT_EQ(command.presentation().title, "caf\uFFFD-latin1.txt");
    // A valid path is put in the id as it is, but here the id becomes a percent-encoded file URL.
    // The replacement character would make names with different bad bytes look alike, while %E9
    // keeps the byte.
    EXPECT_EQ(command.id(), "file:///home/al/caf%E9-latin1.txt");
    std::vector<std::string> shown{command.id(), command.presentation().title, command.presentation().subtitle};
    shown.insert(shown.end(), command.search().keywords().begin(), command.search().keywords().end());
    for (const auto& text : shown) {
        EXPECT_TRUE(isValidUTF8(text)) << text;
    }

    // From here on the raw path is expected, since a path built from the decoded title would name
    // a different file.
    EXPECT_EQ(command.execution().action, CommandAction(CommandAction::OpenPath{path}));
    EXPECT_EQ(command.content(), LauncherCommandContent(LauncherCommandContent::File{path}));
    EXPECT_EQ(command.presentation().icon.localPath, path);
    const auto actions = LauncherFileSearchResultMapper::contextualActions(command, "/home/al");
    ASSERT_TRUE(actions.has_value());
    // Listed in the order the actions are offered, because the loop below pairs the two by index.
    const std::vector<CommandAction> expected = {
        CommandAction::QuickLook{path}, CommandAction::RevealInFinder{path}, CommandAction::CopyToClipboard{path},
        CommandAction::CopyFile{path},  CommandAction::MoveToTrash{path},
    };
    ASSERT_EQ(actions->size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ((*actions)[index].commandAction, expected[index]) << (*actions)[index].id;
        EXPECT_TRUE(isValidUTF8((*actions)[index].subtitle)) << (*actions)[index].id;
    }
}

// The row symbols of every kind of match and the symbols of every action the palette
// offers for them.
TEST(LauncherFileSearchResultMapperTests, EverySymbolOfAFileResultHasADrawing) {
    // A set, since the matches share symbols and each needs checking only once.
    std::set<std::string> symbols;
    // One match for each way a label is chosen: folder, described file, extension only, and
    // neither.
    for (const auto& match : {fileMatch(FileSearchFolderKind{}), fileMatch(FileSearchFileKind{"PDF document"}),
                              fileMatch(FileSearchFileKind{""}, "tar"), fileMatch(FileSearchFileKind{}, "")}) {
        const auto command = LauncherFileSearchResultMapper::command(match, "pa", 0);
        symbols.insert(command.presentation().icon.systemImage);
        for (const auto& actions : {LauncherFileSearchResultMapper::defaultActions(command),
                                    LauncherFileSearchResultMapper::contextualActions(command, "/home/al")}) {
            ASSERT_TRUE(actions.has_value());
            for (const auto& action : *actions) {
                symbols.insert(action.systemImage);
            }
        }
    }
    // Comparing with an empty set instead of a flag makes a failure print the names of the symbols
    // that lack a drawing.
    EXPECT_THAT(kestrovane::test::symbolsWithoutDrawing(symbols), ::testing::IsEmpty());
}
