/*
 * Checks the functions that turn the loosely written values of a script command into launcher
 * types: symbols, tints, masks, icons, shortcuts, accessories, form fields and list item scopes.
 * Most tests are tables of input and expected result, where an empty optional means that no value
 * was given or that none could be made. The smaller lookups feed the larger ones, so an icon's
 * result depends on the symbol, tint and mask rules, and a scope's default image on its primary
 * action. The tables also fix which names ignore letter case and which must match exactly.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimePresentationMapper.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace kestrovane {
namespace {

namespace presentationMapper = GenericJSRuntimePresentationMapper;
using Modifier = LauncherKeyboardShortcut::Modifier;
using Character = LauncherKeyboardShortcut::Key::Character;
using Text = std::optional<std::string>;

// An empty icon means the action or item names none, which leaves the kind to decide the symbol.
struct SymbolCase {
    Text icon;
    std::string kind;
    std::string symbol;
};

TEST(GenericJSRuntimePresentationMapper, IconNamesAndKindsGiveShippedSymbols) {
    // Every icon name (written as a host writes it) and every kind of the tables.
    const SymbolCase cases[] = {
        {"Globe", "item", "globe"},
        {"GLOBE", "item", "globe"},
        {"gear", "item", "gearshape"},
        {"HardDrive", "item", "externaldrive"},
        {"Eye", "item", "eye"},
        {"StackedBars", "item", "chart.bar"},
        {"eye-disabled", "item", "eye.slash"},
        {"Download", "item", "arrow.down.to.line"},
        {"ArrowClockwise", "item", "arrow.clockwise"},
        {"arrow-clockwise", "item", "arrow.clockwise"},
        {"arrow_clockwise", "item", "arrow.clockwise"},
        {"Upload", "item", "arrow.up.to.line"},
        {"RotateAntiClockwise", "item", "arrow.counterclockwise"},
        {"Phone", "item", "phone"},
        {"CopyClipboard", "item", "doc.on.doc"},
        {"Video", "item", "video"},
        {"Document", "item", "doc"},
        {"Livestream", "item", "dot.radiowaves.left.and.right"},
        {"Folder", "item", "folder"},
        {"Link", "item", "link"},
        {"Terminal", "item", "terminal"},
        {"Plus", "item", "plus"},
        {"Code", "item", "chevron.left.forwardslash.chevron.right"},
        {"CheckCircle", "item", "checkmark.circle"},
        {"Info", "item", "info.circle"},
        {"Checkmark", "item", "checkmark"},
        {"ExclamationMark", "item", "exclamationmark.triangle"},
        {"XMarkCircle", "item", "xmark.circle"},
        {"Paperclip", "item", "paperclip"},
        {"Clock", "item", "clock"},
        {"Person", "item", "person.crop.circle"},
        {"Hourglass", "item", "hourglass"},
        {"List", "item", "list.bullet"},
        {"Dot", "item", "circle.fill"},
        {"Sidebar", "item", "sidebar.right"},
        {"Circle", "item", "circle"},
        {"Binoculars", "item", "binoculars"},
        {"CircleProgress", "item", "circle.dotted"},
        {"Bug", "item", "ladybug"},
        {"Lock", "item", "lock"},
        {"Bookmark", "item", "bookmark"},
        {"Play", "item", "play"},
        {"Bubble", "item", "bubble.left"},
        {"Stop", "item", "stop"},
        {"NewDocument", "item", "doc.badge.plus"},
        {"Trash", "item", "trash"},
        // Names outside the table, and no name, fall to the kind.
        {"star.fill", "item", "bolt.fill"},
        {"123", "push", "chevron.right"},
        {std::nullopt, "open", "arrow.up.forward.app"},
        {std::nullopt, "openinbrowser", "safari"},
        {std::nullopt, "openwith", "arrow.up.forward.app"},
        {std::nullopt, "showinfinder", "folder"},
        {std::nullopt, "copytoclipboard", "doc.on.doc"},
        {std::nullopt, "paste", "doc.on.clipboard"},
        {std::nullopt, "push", "chevron.right"},
        {std::nullopt, "submitform", "return"},
        {std::nullopt, "detail", "info.circle"},
        {std::nullopt, "Push", "bolt.fill"},
    };
    // Starts with the symbol that the icon tests expect for an absent or empty source, since no
    // row of the table produces it.
    std::set<std::string> symbols{"puzzlepiece.extension.fill"};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.icon.value_or("(none)") + " " + row.kind);
        // The icon name is tried first, then the kind, and "bolt.fill" is the last resort. "123"
        // with "push" gives "chevron.right", while "star.fill" with "item" gives "bolt.fill"
        // because neither is known. Icon names ignore case, dashes and underscores, so
        // "ArrowClockwise", "arrow-clockwise" and "arrow_clockwise" agree, but the kind "Push" is
        // not "push".
        EXPECT_EQ(presentationMapper::systemImage(row.icon, row.kind), row.symbol);
        symbols.insert(row.symbol);
    }
    // Runs after the loop so that it covers each symbol the rows expect. The set folds the many
    // rows that share one.
    EXPECT_THAT(test::symbolsWithoutDrawing(symbols), ::testing::IsEmpty());
}

TEST(GenericJSRuntimePresentationMapper, AnActionsFallbackNameWinsOverItsIcon) {
    // Three sources compete here: the fallback gives "doc", the source would give "trash" and the
    // kind would give "chevron.right". The next check drops the fallback, and the source then wins
    // over the kind.
    EXPECT_EQ(
        presentationMapper::actionSystemImage({.kind = "push", .icon = {.source = "trash", .fallback = "document"}}),
        "doc");
    EXPECT_EQ(presentationMapper::actionSystemImage({.kind = "push", .icon = {.source = "trash"}}), "trash");
    // Addresses, paths and the empty string are not symbol names, so they give no fallback at all.
    // An unknown name is still a name and gives "bolt.fill". Callers can rely on that difference
    // to leave an icon without a symbol.
    EXPECT_EQ(presentationMapper::fallbackSystemImage("https://x/i.png"), std::nullopt);
    EXPECT_EQ(presentationMapper::fallbackSystemImage("/i.png"), std::nullopt);
    EXPECT_EQ(presentationMapper::fallbackSystemImage(""), std::nullopt);
    EXPECT_EQ(presentationMapper::fallbackSystemImage("unknown"), "bolt.fill");
}

TEST(GenericJSRuntimePresentationMapper, TintAndMaskNamesIgnoreLetterCaseAndColoursTakeTheNearestTint) {
    // Several names may share a tint, as "GREY" and "gray" do, and "Pink" maps to magenta.
    // "indigo" gives nothing, because names are not matched to a nearest tint the way written
    // colours are.
    const std::pair<Text, std::optional<CommandIconTint>> tints[] = {
        {"PrimaryText", CommandIconTint::primary},
        {"secondary", CommandIconTint::secondary},
        {"GREY", CommandIconTint::gray},
        {"gray", CommandIconTint::gray},
        {"Pink", CommandIconTint::magenta},
        {"purple", CommandIconTint::purple},
        {"indigo", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [name, tint] : tints) {
        EXPECT_EQ(presentationMapper::tint(name), tint) << name.value_or("(none)");
    }
    // Colours may have three, six or eight hex digits. "#f80" is short for "#FF8800" and lands on
    // orange, and "#FF2D9580" is magenta with two further digits for opacity. Five digits, as in
    // "#12345", give no tint. The greys split: white becomes primary, while black and the middle
    // grey become gray.
    const std::pair<Text, std::optional<CommandIconTint>> colours[] = {
        {"#FF6363", CommandIconTint::red},
        {"#f80", CommandIconTint::orange},
        {"#FFD60A", CommandIconTint::yellow},
        {"#30D158", CommandIconTint::green},
        {"#0A84FF", CommandIconTint::blue},
        {"#BF5AF2", CommandIconTint::purple},
        {"#FF2D9580", CommandIconTint::magenta},
        {"#FFFFFF", CommandIconTint::primary},
        {"#8E8E93", CommandIconTint::gray},
        {"#000", CommandIconTint::gray},
        {"#12345", std::nullopt},
        {"teal", std::nullopt},
    };
    for (const auto& [written, tint] : colours) {
        // Dereferencing is fine here because each row of this table has a written value, unlike
        // the table of names above.
        EXPECT_EQ(presentationMapper::tint(written), tint) << "an extension's own colour " << *written;
    }
    // A mask has no empty result: an unknown name and an absent one both give automatic. Dashes
    // are ignored along with letter case, so "Rounded-Rectangle" and "ROUNDEDRECTANGLE" are the
    // same mask.
    const std::pair<Text, CommandIconMask> masks[] = {
        {"Circle", CommandIconMask::circle},
        {"Rounded-Rectangle", CommandIconMask::roundedRectangle},
        {"ROUNDEDRECTANGLE", CommandIconMask::roundedRectangle},
        {"square", CommandIconMask::automatic},
        {std::nullopt, CommandIconMask::automatic},
    };
    for (const auto& [name, mask] : masks) {
        EXPECT_EQ(presentationMapper::mask(name), mask) << name.value_or("(none)");
    }
}

// The four texts stand in the order the icon record takes them, which is source, fallback, tint,
// mask.
struct IconCase {
    const char* name;
    Text icon, fallback, tint, mask;
    LauncherCommandIcon expected;
};

TEST(GenericJSRuntimePresentationMapper, IconsFromAddressesPathsAndNames) {
    using enum CommandIconRendering;
    // The form of the source picks the field it fills. An absent or empty source gives the puzzle
    // piece, which drops a tint but keeps a mask. Web and data addresses go to remoteURL and
    // ignore the tint. A path goes to localPath, and any other text is looked up as a symbol name.
    // For addresses and paths, systemImage holds only the fallback's symbol and stays unset
    // without one.
    const IconCase cases[] = {
        {"absent", {}, {}, "red", {}, {.systemImage = "puzzlepiece.extension.fill"}},
        {"empty", "", {}, {}, "circle", {.systemImage = "puzzlepiece.extension.fill", .mask = CommandIconMask::circle}},
        {"web_address_ignores_tint",
         "https://x/i.png",
         "globe",
         "red",
         {},
         {.systemImage = "globe", .remoteURL = "https://x/i.png"}},
        {"web_address_without_fallback", "http://x/i.png", {}, {}, {}, {.remoteURL = "http://x/i.png"}},
        {"drawn_image_with_mask",
         "data:image/svg+xml,%3Csvg%2F%3E",
         "person",
         "red",
         "circle",
         {.systemImage = "person.crop.circle",
          .remoteURL = "data:image/svg+xml,%3Csvg%2F%3E",
          .mask = CommandIconMask::circle}},
        {"path_with_tint",
         "/i.png",
         {},
         "PURPLE",
         {},
         {.localPath = "/i.png", .tint = CommandIconTint::purple, .rendering = standaloneTemplate}},
        {"path_with_unknown_tint", "/i.png", {}, "teal", {}, {.localPath = "/i.png", .rendering = standaloneTemplate}},
        {"path_without_tint", "/i.png", "folder", {}, {}, {.systemImage = "folder", .localPath = "/i.png"}},
        {"name",
         "Globe",
         {},
         "blue",
         "Rounded-Rectangle",
         {.systemImage = "globe",
          .tint = CommandIconTint::blue,
          .rendering = standaloneSymbol,
          .mask = CommandIconMask::roundedRectangle}},
        {"system_symbol_name", "star.fill", {}, {}, {}, {.systemImage = "bolt.fill", .rendering = standaloneSymbol}},
    };
    for (const auto& row : cases) {
        // For a path, the mere presence of a tint selects template rendering. "teal" is unknown,
        // so the icon has no tint but is still drawn as a template, whereas a path without a tint
        // keeps the default rendering.
        EXPECT_EQ(presentationMapper::icon({row.icon, row.fallback, row.tint, row.mask}), row.expected) << row.name;
    }
}

// An empty expected value covers both an absent shortcut and one that cannot be read.
struct ShortcutCase {
    const char* name;
    Text text;
    std::optional<LauncherKeyboardShortcut> expected;
};

TEST(GenericJSRuntimePresentationMapper, ShortcutsPreferTheMacOSMemberThenTheTopLevelThenTheText) {
    // The key tells which level was read: command with "k" is written at the top level, while
    // control with "j" is written in the platform members.
    const LauncherKeyboardShortcut commandK({Modifier::command}, Character{"k"});
    // A macOS member that is present decides the result even when it fails: with the modifier
    // "hyper" there is no shortcut, although the top level holds a valid one. A null member counts
    // as absent and lets the top level through. An object lacking its modifiers is not read as a
    // shortcut object, and its raw text gives no shortcut either.
    const ShortcutCase cases[] = {
        {"none", std::nullopt, std::nullopt},
        {"macos_wins", R"({"modifiers":["cmd"],"key":"k","macOS":{"modifiers":["ctrl"],"key":"j"}})",
         LauncherKeyboardShortcut({Modifier::control}, Character{"j"})},
        {"top_level", R"({"modifiers":["cmd"],"key":"k"})", commandK},
        {"windows_never_used", R"({"modifiers":["cmd"],"key":"k","windows":{"modifiers":["ctrl"],"key":"j"}})",
         commandK},
        {"null_macos_is_absent", R"({"modifiers":["cmd"],"key":"k","macOS":null})", commandK},
        {"unknown_modifier_no_fallback", R"({"modifiers":["cmd"],"key":"k","macOS":{"modifiers":["hyper"],"key":"j"}})",
         std::nullopt},
        {"unknown_top_level_modifier", R"({"modifiers":["hyper"],"key":"k"})", std::nullopt},
        {"plain_text", "cmd+shift+k", LauncherKeyboardShortcut({Modifier::command, Modifier::shift}, Character{"k"})},
        {"unreadable_platform_is_text", R"({"macOS":{"key":"j"}})", std::nullopt},
        {"object_without_members", R"({"key":"k"})", std::nullopt},
        {"return", "Return", LauncherKeyboardShortcut(LauncherKeyboardShortcut::Literal("Return"))},
    };
    for (const auto& row : cases) {
        // Text that is not an object is read as a combination, so "cmd+shift+k" yields two
        // modifiers and the character "k". A lone "Return" keeps its spelling as a literal.
        EXPECT_EQ(presentationMapper::shortcut(row.text), row.expected) << row.name;
    }
}

TEST(GenericJSRuntimePresentationMapper, AccessoryItemsNeedATextADateOrAnIcon) {
    // A tint only colours other content, so on its own it makes no item.
    EXPECT_EQ(presentationMapper::accessoryItem({.textTint = "red"}), std::nullopt);
    // Zero is a real date, the start of the epoch, and must not be taken for a missing one.
    const auto dated = presentationMapper::accessoryItem({.date = GenericJSAccessoryDate{0}});
    ASSERT_TRUE(dated && dated->date);
    EXPECT_EQ(*dated->date, WallTime{});
    const auto later = presentationMapper::accessoryItem({.date = GenericJSAccessoryDate{1500}});
    // The date counts milliseconds, so 1500 is one and a half seconds after the epoch.
    EXPECT_EQ(later->date, WallTime{std::chrono::milliseconds(1500)});
    // An icon record with an empty source still counts as an icon. It makes an item and resolves
    // to the puzzle piece instead of vanishing.
    const auto emptyIcon = presentationMapper::accessoryItem({.icon = {.source = ""}});
    ASSERT_TRUE(emptyIcon && emptyIcon->icon);
    EXPECT_EQ(emptyIcon->icon->systemImage, "puzzlepiece.extension.fill");
    EXPECT_EQ(presentationMapper::accessoryItem({.text = "3", .textTint = "Green"}),
              (LauncherCommandAccessoryItem{.text = "3", .tint = CommandIconTint::green}));
}

TEST(GenericJSRuntimePresentationMapper, FormFieldKindsAreComparedExactly) {
    // An unknown kind becomes a plain text field. One capital letter is enough: "textArea" and
    // "Description" both fall to text, while "textarea" and "description" keep their own kinds.
    const std::pair<std::string, CommandFormFieldKind> kinds[] = {
        {"textarea", CommandFormFieldKind::textArea},        {"textArea", CommandFormFieldKind::text},
        {"dropdown", CommandFormFieldKind::dropdown},        {"checkbox", CommandFormFieldKind::checkbox},
        {"passwordfield", CommandFormFieldKind::secureText}, {"datepicker", CommandFormFieldKind::date},
        {"datetimepicker", CommandFormFieldKind::dateTime},  {"tagpicker", CommandFormFieldKind::tags},
        {"filepicker", CommandFormFieldKind::files},         {"textfield", CommandFormFieldKind::text},
        {"description", CommandFormFieldKind::description},  {"separator", CommandFormFieldKind::separator},
        {"Description", CommandFormFieldKind::text},
    };
    for (const auto& [kind, expected] : kinds) {
        EXPECT_EQ(presentationMapper::formField({.kind = kind}).kind, expected) << kind;
    }
    // Leaves the placeholder out so that the comparison below shows it becoming an empty string.
    // The value is expected as defaultValue, and the options keep their order and optional icons.
    const GenericJSFormField field{.id = "tags",
                                   .title = "Tags",
                                   .kind = "dropdown",
                                   .value = "b",
                                   .options = {{"A", "a", "star"}, {"B", "b", std::nullopt}},
                                   .error = "Pick one",
                                   .info = "Shown on every issue"};
    EXPECT_EQ(presentationMapper::formField(field),
              (CommandFormField{.id = "tags",
                                .title = "Tags",
                                .kind = CommandFormFieldKind::dropdown,
                                .placeholder = "",
                                .defaultValue = "b",
                                .options = {{"A", "a", "star"}, {"B", "b", std::nullopt}},
                                .error = "Pick one",
                                .info = "Shown on every issue"}));
}

// Sets no icon or shortcut, so the default action images expected below come from the kind alone,
// such as "doc.on.doc" for "copytoclipboard".
GenericJSAction presentedAction(std::string id, std::string title, std::string kind) {
    return {.id = std::move(id), .title = std::move(title), .kind = std::move(kind)};
}

// The actions and the list are the inputs. The action id and the keys are what the scope should
// hold for them.
struct ScopeCase {
    const char* name;
    std::vector<GenericJSAction> actions;
    GenericJSList list;
    std::string actionID;
    presentationMapper::Context keys; // the keys besides importID, commandID, jsActions, jsItem
};

TEST(GenericJSRuntimePresentationMapper, ListItemScopesNameThePrimaryActionAndTheListsState) {
    // The primary action is the first one not titled "No Action" in any letter case. If none is
    // left, the scope falls back to "present-item" with the kind "detail". List state adds keys
    // only when it matters: a loading list gets a refresh interval of "250", hasMore must be true
    // for a load-more action, and filtering must be false for "none". An absent flag and the
    // opposite flag both leave the key out. Navigation is "push" when the primary action's kind is
    // "push" and "replace" in the other rows.
    const ScopeCase cases[] = {
        {"no_action_rows_are_skipped",
         {presentedAction("n", "NO ACTION", "push"), presentedAction("c", "Copy", "copytoclipboard")},
         {.isLoading = true, .searchPlaceholder = "Search"},
         "c",
         {{"scopeRefreshAction", "render"},
          {"scopeSearchPlaceholder", "Search"},
          {"scopeRefreshIntervalMS", "250"},
          {"scopeNavigation", "replace"},
          {"actionKind", "copytoclipboard"},
          {"defaultActionTitle", "Copy"},
          {"defaultActionSystemImage", "doc.on.doc"}}},
        {"only_no_action",
         {presentedAction("n", "no action", "push"), presentedAction("m", "No Action", "open")},
         {},
         "present-item",
         {{"scopeRefreshAction", "render"},
          {"scopeNavigation", "replace"},
          {"actionKind", "detail"},
          {"defaultActionTitle", "Show Information"},
          {"defaultActionSystemImage", "info.circle"}}},
        {"more_pages",
         {presentedAction("c", "Copy", "copytoclipboard")},
         {.pagination = GenericJSPagination{.hasMore = true}},
         "c",
         {{"scopeRefreshAction", "render"},
          {"scopeLoadMoreAction", "__kestrovane-load-more__"},
          {"scopeNavigation", "replace"},
          {"actionKind", "copytoclipboard"},
          {"defaultActionTitle", "Copy"},
          {"defaultActionSystemImage", "doc.on.doc"}}},
        {"last_page",
         {presentedAction("c", "Copy", "copytoclipboard")},
         {.pagination = GenericJSPagination{.hasMore = false}},
         "c",
         {{"scopeRefreshAction", "render"},
          {"scopeNavigation", "replace"},
          {"actionKind", "copytoclipboard"},
          {"defaultActionTitle", "Copy"},
          {"defaultActionSystemImage", "doc.on.doc"}}},
        {"command_filters_itself",
         {presentedAction("c", "Copy", "copytoclipboard")},
         {.filtering = false},
         "c",
         {{"scopeRefreshAction", "render"},
          {"scopeFiltering", "none"},
          {"scopeNavigation", "replace"},
          {"actionKind", "copytoclipboard"},
          {"defaultActionTitle", "Copy"},
          {"defaultActionSystemImage", "doc.on.doc"}}},
        {"launcher_filters",
         {presentedAction("c", "Copy", "copytoclipboard")},
         {.filtering = true},
         "c",
         {{"scopeRefreshAction", "render"},
          {"scopeNavigation", "replace"},
          {"actionKind", "copytoclipboard"},
          {"defaultActionTitle", "Copy"},
          {"defaultActionSystemImage", "doc.on.doc"}}},
        {"push",
         {presentedAction("p", "Open Inbox", "push")},
         {},
         "p",
         {{"scopeRefreshAction", "render"},
          {"scopeNavigation", "push"},
          {"actionKind", "push"},
          {"defaultActionTitle", "Open Inbox"},
          {"defaultActionSystemImage", "chevron.right"}}},
    };
    for (const auto& row : cases) {
        const GenericJSItem item{.id = "i", .title = "Item", .actions = row.actions};
        // Not const, because two keys are erased from its context further down.
        auto scope = presentationMapper::listItemScope(item, row.list, "acme", "inbox");
        EXPECT_EQ(scope.actionID, row.actionID) << row.name;
        // The context carries the full list of actions, including the "No Action" ones passed over
        // when choosing the primary. Reading it back and comparing records avoids depending on how
        // the text is laid out.
        EXPECT_EQ(readGenericJSActions(scope.context.at("jsActions")), row.actions) << row.name;
        EXPECT_EQ(readGenericJSItem(scope.context.at("jsItem")), item) << row.name;
        auto expected = row.keys;
        // Adds the two keys that are the same for each row. merge leaves a key already in the
        // row's map as it is, so a row could override them.
        expected.merge(presentationMapper::Context{{"importID", "acme"}, {"commandID", "inbox"}});
        // The serialized values were checked above, so they are removed before the maps are
        // compared. What remains is compared whole, which means an unexpected extra key fails the
        // row just as a missing one does.
        scope.context.erase("jsActions");
        scope.context.erase("jsItem");
        EXPECT_EQ(scope.context, expected) << row.name;
    }
}

} // namespace
} // namespace kestrovane
