/*
 * Checks the text and number forms of the kit's enums. expectNames walks EnumCases for one enum
 * and compares it with a literal list, so those lists fix both the spelling of the names and the
 * order of declaration. The other tests cover names that must be refused, the titles and ranks of
 * categories, and the JSON form of tints. Adding, renaming or moving an enum case therefore means
 * changing the matching list here.
 */
#include "KestrovaneCommandKit/CommandCategory.hpp"
#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/CommandIconStyle.hpp"
#include "KestrovaneCommandKit/LauncherAnswerContent.hpp"
#include "KestrovaneCommandKit/LauncherCommandParts.hpp"
#include "KestrovaneCommandKit/LauncherKeyboardShortcut.hpp"
#include "KestrovaneCommandKit/SelectionSource.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace kestrovane;

namespace {

// Every case's name in declaration order, read back to the same case.
template <typename Enum> void expectNames(const std::vector<std::string>& names) {
    // Ends this function on a mismatch, so the loop cannot index past the end of the cases. It
    // returns from the helper alone, and the calling test goes on to its next enum.
    ASSERT_EQ(EnumCases<Enum>::all.size(), names.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        const auto value = EnumCases<Enum>::all[index];
        EXPECT_EQ(name(value), names[index]);
        // The enum has to be named because the text cannot tell which one is meant: "automatic"
        // belongs to both CommandIconRendering and CommandIconMask, and "text" to both metadata
        // styles and form fields.
        EXPECT_EQ(fromName<Enum>(names[index]), value);
    }
}

} // namespace

TEST(CommandKitEnumTests, NamesRoundTripInDeclarationOrder) {
    expectNames<CommandCategory>({"translation", "calculator", "weather", "tracking", "clipboard", "suggestions",
                                  "calendarEvents", "applications", "system", "extensions", "fileSearch"});
    expectNames<SelectionSource>({"keyboard", "mouse", "query", "programmatic"});
    expectNames<CommandIconTint>(
        {"primary", "secondary", "green", "blue", "indigo", "magenta", "purple", "yellow", "red", "orange", "gray"});
    expectNames<CommandIconRendering>({"automatic", "standaloneSymbol", "standaloneTemplate", "progress"});
    expectNames<CommandIconMask>({"automatic", "circle", "roundedRectangle"});
    expectNames<CommandDetailMetadataItem::Style>({"text", "tag", "code", "link", "separator"});
    expectNames<CommandFormFieldKind>({"text", "secureText", "textArea", "dropdown", "checkbox", "date", "dateTime",
                                       "tags", "files", "description", "separator"});
    expectNames<CommandExecutionFeedback::Phase>({"running", "success", "failure"});
    expectNames<LauncherTrackingStatus>({"found", "notFound"});
    expectNames<LauncherCommandUsageTrackingPolicy>({"eligible", "excluded"});
    expectNames<LauncherKeyboardShortcut::Modifier>({"command", "shift", "option", "control"});
}

// Nothing is folded, trimmed or respelled before matching, so "Green", " system" and "secure_text"
// are refused. "files" fails as well, although the title of fileSearch is "Files": titles are not
// names. An unknown name gives nullopt and does not fall back to a default case.
TEST(CommandKitEnumTests, NamesAreExactAndCaseSensitive) {
    EXPECT_EQ(fromName<CommandCategory>("FileSearch"), std::nullopt);
    EXPECT_EQ(fromName<CommandCategory>("files"), std::nullopt);
    EXPECT_EQ(fromName<CommandCategory>(""), std::nullopt);
    EXPECT_EQ(fromName<CommandCategory>(" system"), std::nullopt);
    EXPECT_EQ(fromName<CommandIconTint>("Green"), std::nullopt);
    EXPECT_EQ(fromName<CommandFormFieldKind>("Text"), std::nullopt);
    EXPECT_EQ(fromName<CommandFormFieldKind>("secure_text"), std::nullopt);
    EXPECT_EQ(fromName<CommandExecutionFeedback::Phase>("Success"), std::nullopt);
    EXPECT_EQ(fromName<LauncherTrackingStatus>("NotFound"), std::nullopt);
}

// A title is separate from a name and may share little with it, as "Files" does for fileSearch.
// The rank is the zero-based position in the declaration, so the last of the eleven categories
// ranks 10, and moving a category in the enum changes its rank.
TEST(CommandKitEnumTests, CategoriesHaveTitlesAndRankInDeclarationOrder) {
    EXPECT_EQ(title(CommandCategory::translation), "Translate");
    EXPECT_EQ(title(CommandCategory::calendarEvents), "Calendar Events");
    EXPECT_EQ(title(CommandCategory::fileSearch), "Files");
    EXPECT_EQ(sortOrder(CommandCategory::translation), 0);
    EXPECT_EQ(sortOrder(CommandCategory::fileSearch), 10);
    EXPECT_LT(sortOrder(CommandCategory::calculator), sortOrder(CommandCategory::applications));
}

TEST(CommandKitEnumTests, TintsCodeAsTheirNames) {
    // Tints are written as text and not as numbers, so JSON written earlier keeps its meaning when
    // the enum is reordered.
    EXPECT_EQ(nlohmann::json(CommandIconTint::magenta), nlohmann::json("magenta"));
    EXPECT_EQ(nlohmann::json("gray").get<CommandIconTint>(), CommandIconTint::gray);
    // Decoding reports failure by throwing where fromName gives nullopt. An unknown name and a
    // value of the wrong type both surface as the JSON library's base exception, so one handler
    // covers them.
    EXPECT_THROW((void)nlohmann::json("Green").get<CommandIconTint>(), nlohmann::json::exception);
    EXPECT_THROW((void)nlohmann::json(3).get<CommandIconTint>(), nlohmann::json::exception);
}
