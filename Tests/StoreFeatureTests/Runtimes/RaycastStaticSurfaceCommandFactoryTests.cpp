/*
 * Checks how static items, details and forms of an imported command are turned into launcher
 * commands, and what their requests carry. The factory gets an item together with its extension
 * and command and produces an id, a presentation, search data and a request whose string context
 * holds everything needed to act later. The context codec is the other half of that path: it packs
 * a row's actions into one JSON entry and reads them back. Several checks fix fallback order and
 * the difference between an unset and an empty value.
 */
#include "StoreFeature/Runtimes/RaycastStaticSurfaceCommandFactory.hpp"
#include "StoreFeature/Runtimes/RaycastStaticSurfaceContextCodec.hpp"
#include "StoreFeatureTests/Runtimes/StaticSurfaceRecords.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

// The icon callback gives the same path for any command, so this path in a result means the row
// fell back to its command's icon.
RaycastStaticSurfaceCommandFactory factory() {
    return {.runtimeID = "raycast-import-native",
            .commandIconPath = [](const StoreInstalledExtension&, const StoreExtensionCommand&) {
                return std::optional<std::string>("/imports/imp-1/icon.png");
            }};
}

// Used both as input and to build expectations, so the round trip through the context can be
// compared as a whole value.
StaticRaycastItemAction copyAction() {
    return {.kind = "copy-text", .title = "Copy", .target = "hello", .detailMarkdown = "# Hi"};
}

} // namespace

// The subtitle falls back from the item's own to its section and then to the command title; the
// accessory falls back to the section and then stays empty.
TEST(RaycastStaticSurfaceCommandFactory, ListRowsBecomeCommandsWithIdsPrioritiesAndPresentation) {
    // Each item varies one thing. The second has an icon path of blanks, which counts as none; the
    // third sets nearly everything; the fourth sets its symbol to an empty string, which is still
    // a choice of its own and so suppresses both the default symbol and the command's icon file.
    const std::vector<StaticRaycastItem> items = {
        {.title = "Plain"},
        {.sectionTitle = "Section", .title = "Sectioned", .iconPath = "   "},
        {.title = "Own",
         .subtitle = "Sub",
         .accessoryText = "Acc",
         .iconPath = " /i.png ",
         .iconSystemImage = "star",
         .iconTint = CommandIconTint::red,
         .keywords = {{"kw"}},
         .actions = {copyAction()}},
        {.title = "Fourth", .iconSystemImage = ""},
    };
    const auto commands = factory().itemCommands(items, staticSurfaceExtension(), staticSurfaceCommand());
    // An ASSERT, because the loop below indexes items and expected by the same position.
    ASSERT_EQ(commands.size(), 4U);

    struct Expected {
        std::string subtitle, accessory, symbol;
        std::optional<std::string> iconFile;
        // Twenty plus the row's index, so rows keep the order in which they were listed: the third
        // row has 22.
        std::int64_t priority;
        // A row with actions takes the kind of its first one as its action, here "copy-text". A
        // row without any opens its detail.
        std::string itemKind, action;
    };
    const Expected expected[] = {
        {"List Things", "", "list.bullet.rectangle", "/imports/imp-1/icon.png", 20, "static-item", "open"},
        {"Section", "Section", "list.bullet.rectangle", "/imports/imp-1/icon.png", 21, "static-item", "open"},
        {"Sub", "Acc", "star", "/i.png", 22, "static-item-action", "copy-text"},
        {"List Things", "", "", std::nullopt, 23, "static-item", "open"},
    };
    for (std::size_t index = 0; index < commands.size(); ++index) {
        SCOPED_TRACE(index);
        const auto& command = commands[index];
        const auto& request = runtimeRequest(command);
        // The id is built from the position, not the title, so rows with equal titles stay
        // distinct, but inserting a row shifts the ids after it.
        const auto itemID = "imp-1:things:item:" + std::to_string(index);
        EXPECT_EQ(command.id(), "raycast-import-native:" + itemID);
        EXPECT_EQ(command.identity().usageKey, command.id());
        EXPECT_EQ(request.itemID, itemID);
        EXPECT_EQ(request.displayName, items[index].title);
        EXPECT_EQ(command.presentation().subtitle, expected[index].subtitle);
        EXPECT_EQ(command.presentation().accessory.text, expected[index].accessory);
        EXPECT_EQ(command.presentation().icon.systemImage, expected[index].symbol);
        EXPECT_EQ(command.presentation().icon.localPath, expected[index].iconFile);
        EXPECT_EQ(command.search().priority(), expected[index].priority);
        EXPECT_EQ(request.itemKind, expected[index].itemKind);
        EXPECT_EQ(request.action, expected[index].action);
        EXPECT_FALSE(command.execution().dismissesLauncher);
    }
    // Keywords run from general to particular: extension and command first, then the row's title,
    // subtitle, accessory and own keywords, and last the title and target of its action.
    EXPECT_EQ(commands[2].search().keywords(), (std::vector<std::string>{"Tools", "tools", "things", "List Things",
                                                                         "Own", "Sub", "Acc", "kw", "Copy", "hello"}));
    EXPECT_EQ(commands[1].identity().sectionTitle, "Section");
}

// A row has nineteen entries even when most are empty. A first action adds target, actionTitle and
// detailMarkdown, which makes the twenty-two listed below.
TEST(RaycastStaticSurfaceCommandFactory, RowContextsCarryNineteenKeysAndTheFirstActionBinding) {
    const StaticRaycastItem item{.title = "Own",
                                 .accessoryTint = CommandIconTint::green,
                                 .iconPath = " /i.png",
                                 .iconTint = CommandIconTint::red,
                                 .actions = {copyAction()}};
    const auto withoutActions = runtimeRequest(
        factory().itemCommands({{.title = "Plain"}}, staticSurfaceExtension(), staticSurfaceCommand())[0]);
    EXPECT_EQ(withoutActions.context.size(), 19U);
    // The key is present with empty text when there are no actions, so a reader need not tell a
    // missing key from an empty list.
    EXPECT_EQ(withoutActions.context.at("actionsJSON"), "");
    EXPECT_EQ(withoutActions.context.at("systemImage"), "list.bullet.rectangle");

    const auto request =
        runtimeRequest(factory().itemCommands({item}, staticSurfaceExtension(), staticSurfaceCommand())[0]);
    // Compared as a whole map, so an added or dropped key fails too. The icon path keeps its
    // leading blank here, while the presentation in the previous test shows a trimmed one.
    const std::map<std::string, std::string> expected = {
        {"importID", "imp-1"},
        {"commandID", "things"},
        {"summaryTitle", "Tools"},
        {"commandName", "things"},
        {"commandTitle", "List Things"},
        {"sourcePath", "/src/things.tsx"},
        {"sectionTitle", ""},
        {"subtitle", ""},
        {"accessoryText", ""},
        {"iconPath", " /i.png"},
        {"detailText", ""},
        {"detailMetadataText", ""},
        {"quickLookPath", ""},
        {"quickLookName", ""},
        {"accessoryTint", "green"},
        {"iconTint", "red"},
        {"systemImage", "list.bullet.rectangle"},
        {"detailItemKind", "static-item"},
        {"actionsJSON", RaycastStaticSurfaceContextCodec::actionsJSON({copyAction()})},
        {"target", "hello"},
        {"actionTitle", "Copy"},
        {"detailMarkdown", "# Hi"}};
    EXPECT_EQ(request.context, expected);
    // Reading the actions back must give the same values, since the handler has only this context
    // to work from.
    EXPECT_EQ(RaycastStaticSurfaceContextCodec::actions(request), std::vector{copyAction()});
}

// A summary holds at most 80 characters. Eighty-one are cut to 77 plus three dots, which is 80
// again, while exactly 80 stay whole. Lines are trimmed and joined with a space, and a text of
// nothing but blanks gets a fixed phrase.
TEST(RaycastStaticSurfaceCommandFactory, DetailSummaryAndDefaultSymbols) {
    const struct {
        std::string markdown, summary;
    } summaries[] = {
        {std::string(81, 'a'), std::string(77, 'a') + "..."},
        {std::string(80, 'b'), std::string(80, 'b')},
        {"\n  \n ", "Static detail"},
        {" line one\nline two ", "line one line two"},
    };
    for (const auto& [markdown, summary] : summaries) {
        const auto command =
            factory().detailCommand({.markdown = markdown}, staticSurfaceExtension(), staticSurfaceCommand());
        EXPECT_EQ(command.presentation().subtitle, summary);
    }
    // "FORM" shows that case does not matter, and "List with Detail" that a surface naming both
    // takes the detail symbol rather than the list one.
    const struct {
        const char* surface;
        const char* symbol;
    } symbols[] = {{"Grid", "square.grid.2x2"},
                   {"List with Detail", "doc.text"},
                   {"FORM", "rectangle.and.pencil.and.ellipsis"},
                   {"MenuBarExtra", "menubar.rectangle"},
                   {"List", "list.bullet.rectangle"}};
    // Gathers the symbols so that one check at the end can report those that have no drawing.
    std::set<std::string> drawn;
    for (const auto& [surface, symbol] : symbols) {
        EXPECT_EQ(RaycastStaticSurfaceCommandFactory::defaultItemSymbol(staticSurfaceCommand(surface)), symbol)
            << surface;
        drawn.insert(symbol);
    }
    EXPECT_THAT(symbolsWithoutDrawing(drawn), ::testing::IsEmpty());
}

TEST(RaycastStaticSurfaceCommandFactory, DetailAndFormCommands) {
    const auto detail = factory().detailCommand({.markdown = "Body", .metadataText = "", .actions = {copyAction()}},
                                                staticSurfaceExtension(), staticSurfaceCommand());
    const auto& detailRequest = runtimeRequest(detail);
    EXPECT_EQ(detail.id(), "raycast-import-native:imp-1:things:detail");
    EXPECT_EQ(detail.search().priority(), 20);
    EXPECT_EQ(detail.presentation().accessory.text, "Detail");
    EXPECT_EQ(detail.search().keywords(),
              (std::vector<std::string>{"Tools", "tools", "things", "List Things", "detail", "raycast"}));
    EXPECT_EQ(detailRequest.itemKind, "static-item-action");
    EXPECT_EQ(detailRequest.action, "copy-text");
    // Eleven entries belong to the detail itself; the other three are the first action's target,
    // actionTitle and detailMarkdown, as with rows.
    EXPECT_EQ(detailRequest.context.size(), 11U + 3U);
    // The action changes itemKind to "static-item-action", so the original kind is kept under this
    // key.
    EXPECT_EQ(detailRequest.context.at("detailItemKind"), "static-detail");

    // No template and no list of field ids: the form submits the single field "name". The two
    // matching context keys are then left out altogether, not written empty.
    const StaticRaycastForm form{.fields = {},
                                 .submit = {.title = "Send", .kind = "copy-text", .fieldID = "name", .fieldIDs = {}}};
    const auto formCommand = factory().formCommand(form, staticSurfaceExtension(), staticSurfaceCommand());
    const auto& formRequest = runtimeRequest(formCommand);
    EXPECT_EQ(formCommand.id(), "raycast-import-native:imp-1:things:form");
    EXPECT_EQ(formCommand.presentation().subtitle, "Send");
    EXPECT_EQ(formCommand.presentation().icon.systemImage, "rectangle.and.pencil.and.ellipsis");
    EXPECT_EQ(formRequest.itemKind, "static-form");
    EXPECT_EQ(formRequest.action, "submit");
    EXPECT_EQ(formRequest.context.at("fieldsJSON"), "[]");
    EXPECT_FALSE(formRequest.context.contains("submitFieldIDs"));
    EXPECT_FALSE(formRequest.context.contains("submitTemplate"));

    auto templated = form;
    templated.submit.fieldIDs = {"a", "b"};
    // A template that is set but empty must still reach the context. Its key is present with empty
    // text, unlike the unset template above.
    templated.submit.templateText = "";
    const auto& templatedRequest =
        runtimeRequest(factory().formCommand(templated, staticSurfaceExtension(), staticSurfaceCommand()));
    EXPECT_EQ(templatedRequest.context.at("submitFieldIDs"), "a,b");
    EXPECT_EQ(templatedRequest.context.at("submitTemplate"), "");
}

// Covers text that is not JSON, an object in place of an array, an entry lacking title and target,
// and a target of the wrong type. In each case the result is an empty list and not an exception.
TEST(RaycastStaticSurfaceContextCodec, UnreadableActionsReadAsNone) {
    for (const auto* text : {"", "[", "[{\"kind\":\"a\"}]", "{}", "[{\"kind\":\"a\",\"title\":\"t\",\"target\":1}]"}) {
        ExtensionRuntimeRequest request;
        request.context["actionsJSON"] = text;
        EXPECT_TRUE(RaycastStaticSurfaceContextCodec::actions(request).empty()) << text;
    }
    // A request without the key reads the same way as one with unreadable text.
    EXPECT_TRUE(RaycastStaticSurfaceContextCodec::actions({}).empty());
}
