/*
 * Checks the choices behind one result row before it is drawn. One function picks the card, if
 * any, and the tracking extras from the command, the inline result's id and the expansion state;
 * two others give the highlight's opacity; a last one reduces the command's accessory to the
 * texts, symbols and styles to show. They return plain values, which the tables compare as a
 * whole.
 */
#include "LauncherFeature/ResultList/LauncherAccessoryArea.hpp"
#include "LauncherFeature/ResultList/LauncherCommandRowChoice.hpp"

#include "../Scene/SceneCommands.hpp"

#include <gtest/gtest.h>

namespace kestrovane {
namespace {

using test::sceneCommand;
using test::trackingCommand;
using Card = AnswerCardKind;

TEST(LauncherCommandRowChoiceTests, ChoosesTheViewByCategoryAnswerAndExpansion) {
    // Holds an empty colour because only its presence counts for the choice.
    const LauncherClipboardContent clipboardColour{.color = ColorInterpretation{}};
    // A calculator command becomes a colour card if its content carries a colour, directly or as
    // clipboard content, but the same content in a clipboard row gets no card. An expanded parcel
    // shows its header unless it is itself the inline result, here "p" against "other". A
    // collapsed parcel keeps only the way to its details, and an ordinary application gets no card
    // even as the inline result.
    const struct {
        LauncherCommand command;
        std::optional<std::string> inlineResultID;
        bool isExpandedTracking;
        LauncherCommandRowChoice choice;
    } cases[] = {
        {sceneCommand("t", CommandCategory::translation), {}, false, {.card = Card::translation}},
        {sceneCommand("c", CommandCategory::calculator), {}, false, {.card = Card::calculator}},
        {sceneCommand("c", CommandCategory::calculator, ColorInterpretation{}), {}, false, {.card = Card::color}},
        {sceneCommand("c", CommandCategory::calculator, clipboardColour), {}, false, {.card = Card::color}},
        {sceneCommand("w", CommandCategory::weather), {}, false, {.card = Card::weather}},
        {trackingCommand("p", "1Z"), "p", true, {.card = Card::tracking, .opensTrackingDetails = true}},
        {trackingCommand("p", "1Z"),
         "other",
         true,
         {.card = Card::tracking, .showsTrackingHeader = true, .opensTrackingDetails = true}},
        {trackingCommand("p", "1Z"), {}, false, {.opensTrackingDetails = true}},
        {sceneCommand("k", CommandCategory::clipboard, clipboardColour), {}, false, {}},
        {sceneCommand("a", CommandCategory::applications), "a", false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherCommandRowChoice::choose(c.command, c.inlineResultID, c.isExpandedTracking), c.choice)
            << c.command.id();
    }
}

TEST(LauncherCommandRowChoiceTests, SelectionWinsOverAFaintHover) {
    struct Case {
        // Both highlight functions share this signature, selected first and hovered second, so one
        // loop can check them through a pointer.
        double (*highlight)(bool, bool);
        double selected, hovered;
    };
    // The hover opacity is 30 percent of the selected one: 0.1 gives 0.03 and 0.12 gives 0.036.
    // The two never add up, as a selected row looks the same with or without the pointer on it.
    for (const auto& c :
         {Case{&selectableRowHighlightOpacity, 0.1, 0.03}, Case{&actionRowHighlightOpacity, 0.12, 0.036}}) {
        EXPECT_DOUBLE_EQ(c.highlight(true, true), c.selected);
        EXPECT_DOUBLE_EQ(c.highlight(true, false), c.selected);
        EXPECT_DOUBLE_EQ(c.highlight(false, true), c.hovered);
        EXPECT_DOUBLE_EQ(c.highlight(false, false), 0);
    }
}

// Builds a row in which only the category and the accessory vary, so a difference in the area can
// come from nothing else but these and the selection.
LauncherCommand withAccessory(CommandCategory category, LauncherCommandAccessory accessory) {
    return LauncherCommand(LauncherCommandIdentity("row", category),
                           {.title = "Row", .accessory = std::move(accessory)}, {}, std::nullopt,
                           LauncherCommandSearchMetadata({}, 0), {CommandAction::Noop{"row"}, false});
}

TEST(LauncherAccessoryAreaTests, LaysOutTheAccessoryByRenderingCategoryAndSelection) {
    using Rendering = LauncherCommandAccessory::Rendering;
    using TextStyle = LauncherAccessoryArea::TextStyle;
    using SymbolStyle = LauncherAccessoryArea::SymbolStyle;
    const CommandIconTint tint = CommandIconTint::green;
    // Activity rendering drops the text, symbol and items and leaves the ring alone. The symbol of
    // a clipboard row appears only while the row is selected; in the system rows here it shows
    // without selection. A badge needs both the badge rendering and a tint: with the tint alone
    // the text is tinted, with the rendering alone it falls back to secondary text.
    const struct {
        const char* name;
        CommandCategory category;
        LauncherCommandAccessory accessory;
        bool isSelected;
        LauncherAccessoryArea area;
    } cases[] = {
        {"activity shows only the ring",
         CommandCategory::extensions,
         {.text = "Running", .systemImage = "bolt", .rendering = Rendering::activity, .items = {{.text = "x"}}},
         true,
         {.showsActivityRing = true}},
        {"a selected clipboard row shows the copy glyph",
         CommandCategory::clipboard,
         {.systemImage = "doc.on.doc"},
         true,
         {.symbol = "doc.on.doc", .symbolStyle = SymbolStyle::copyGlyph}},
        {"an unselected clipboard row shows no symbol",
         CommandCategory::clipboard,
         {.systemImage = "doc.on.doc"},
         false,
         {}},
        {"other rows show their symbol plainly",
         CommandCategory::system,
         {.systemImage = "star"},
         false,
         {.symbol = "star"}},
        {"a tinted badge",
         CommandCategory::system,
         {.text = "New", .tint = tint, .rendering = Rendering::badge},
         false,
         {.text = "New", .textStyle = TextStyle::badge, .tint = tint}},
        {"a tint with plain rendering is tinted text",
         CommandCategory::system,
         {.text = "New", .tint = tint, .rendering = Rendering::plain},
         false,
         {.text = "New", .textStyle = TextStyle::tinted, .tint = tint}},
        {"a badge without a tint is secondary text",
         CommandCategory::system,
         {.text = "New", .rendering = Rendering::badge},
         false,
         {.text = "New", .textStyle = TextStyle::secondary}},
        {"items and the trailing symbol pass through",
         CommandCategory::system,
         {.trailingSystemImage = "checkmark", .items = {{.text = "3"}}},
         false,
         {.items = {{.text = "3"}}, .trailingSymbol = "checkmark"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherAccessoryArea::make(withAccessory(c.category, c.accessory), c.isSelected), c.area) << c.name;
    }
}

} // namespace
} // namespace kestrovane
