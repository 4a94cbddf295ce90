/*
 * Checks how the result of a JavaScript command becomes launcher commands, actions and details. A
 * surface (list, detail or form) goes through surfaceCommands, and each resulting command carries
 * an ExtensionRuntimeRequest whose string context holds what a later step needs. The tests follow
 * that context onward: actions turns a row back into its launcher actions, and presentItemResult
 * reads an item from the request. The last test covers the factory that writes and reads the JSON
 * copies. One constant mapper serves the whole set, so tests that need another one change a copy.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeResultMapper.hpp"
#include "Support/ShippedSymbols.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace kestrovane {
namespace {

const auto mappers = GenericJSRuntimeSnapshotMapper::importNative();
// Refers into the object above and so must stay below it: namespace-scope variables in one source
// file are initialized from top to bottom.
const auto& commandMapper = mappers.commandMapper;

GenericJSSnapshot showing(GenericJSSurface surface) {
    return {.surface = std::move(surface)};
}

// The pointer is followed without a check, so this suits only commands whose action is a runtime
// request. The result is a reference, and callers keep the command alive in a variable or loop
// while they use it.
const ExtensionRuntimeRequest& requestOf(const LauncherCommand& command) {
    return *command.execution().action.as<ExtensionRuntimeRequest>();
}

GenericJSAction commandAction(std::string id, std::string title, std::string kind) {
    return {.id = std::move(id), .title = std::move(title), .kind = std::move(kind)};
}

TEST(GenericJSRuntimeCommandMapper, TheNoViewCommandRunsItsScript) {
    const auto command = commandMapper.noViewCommand("acme", "weather-now", "Weather Now");
    // The ID of a command without a view holds only the command's name, whereas list rows also
    // carry the import and the command. The import travels in the request's context instead.
    EXPECT_EQ(command.id(), "raycast-import-native:weather-now");
    EXPECT_EQ(command.identity().usageKey, command.id());
    EXPECT_EQ(command.identity().category, CommandCategory::extensions);
    EXPECT_EQ(command.presentation().subtitle, "Run Command");
    EXPECT_EQ(command.presentation().icon, LauncherCommandIcon{.systemImage = "bolt.fill"});
    EXPECT_EQ(command.search().priority(), 100);
    EXPECT_FALSE(command.execution().dismissesLauncher);
    // The whole request is compared, so an extra or missing context key fails the test as well.
    EXPECT_EQ(requestOf(command),
              (ExtensionRuntimeRequest{.runtimeID = "raycast-import-native",
                                       .itemKind = "generic-js",
                                       .itemID = "weather-now",
                                       .displayName = "Weather Now",
                                       .action = "execute-no-view",
                                       .context = {{"importID", "acme"}, {"commandID", "weather-now"}}}));
}

TEST(GenericJSRuntimeCommandMapper, ListRowsKeepItemOrderWithPrioritiesFromTwenty) {
    // Both items share one detail, so whether a row shows it depends on the list's flag and not on
    // the item.
    const GenericJSDetail detail{.markdown = "Body"};
    const GenericJSList list{.items = {
                                 {.id = "a",
                                  .title = "Alpha",
                                  .keywords = {"first"},
                                  .accessory = "ignored",
                                  .accessoryTint = "red",
                                  .accessories = {{}, {}},
                                  .detail = detail,
                                  .actions = {commandAction("open", "Open", "push")}},
                                 {.id = "b",
                                  .section = "S",
                                  .sectionSubtitle = "2",
                                  .title = "Beta",
                                  .subtitle = "Second",
                                  .accessory = "3 new",
                                  .icon = {.source = "Trash"},
                                  .detail = detail},
                             }};
    // The same expectations run with the detail pane off and on. The flag may change the content
    // of a row and nothing else checked here.
    for (const bool showsDetail : {false, true}) {
        auto shown = list;
        shown.isShowingDetail = showsDetail;
        const auto commands = commandMapper.surfaceCommands(showing({shown}), "acme", "inbox", "Inbox");
        ASSERT_EQ(commands.size(), 2u);
        const auto& alpha = commands[0];
        const auto& beta = commands[1];
        EXPECT_EQ(alpha.id(), "raycast-import-native:acme:inbox:a");
        // Priorities count up from 20 by position, giving 20 and 21, which keeps the extension's
        // own order.
        EXPECT_EQ(alpha.search().priority(), 20);
        EXPECT_EQ(beta.search().priority(), 21);
        EXPECT_EQ(alpha.search().keywords(), (std::vector<std::string>{"Inbox", "Alpha", "first"}));
        // Beta has a subtitle and a section, but neither becomes a keyword; the command's title,
        // the item's title and its own keywords are what counts.
        EXPECT_EQ(beta.search().keywords(), (std::vector<std::string>{"Inbox", "Beta"}));
        // Alpha has no subtitle of its own, so the title of the command stands in.
        EXPECT_EQ(alpha.presentation().subtitle, "Inbox");
        // An item without an icon gets the puzzle piece, while the icon name "Trash" is mapped to
        // the symbol "trash".
        EXPECT_EQ(alpha.presentation().icon.systemImage, "puzzlepiece.extension.fill");
        EXPECT_EQ(beta.presentation().icon.systemImage, "trash");
        EXPECT_EQ(beta.identity().sectionTitle, "S");
        EXPECT_EQ(beta.identity().sectionSubtitle, "2");
        // Accessories that give no item leave an empty accessory; the single text is ignored.
        EXPECT_EQ(alpha.presentation().accessory,
                  (LauncherCommandAccessory{.tint = CommandIconTint::red,
                                            .rendering = LauncherCommandAccessory::Rendering::plain}));
        EXPECT_EQ(beta.presentation().accessory,
                  (LauncherCommandAccessory{.text = "3 new", .rendering = LauncherCommandAccessory::Rendering::plain}));
        const auto& request = requestOf(alpha);
        // The first action of the item decides what the row does, so the request carries that
        // action's ID.
        EXPECT_EQ(request.action, "open");
        EXPECT_EQ(request.itemID, "a");
        EXPECT_EQ(request.displayName, "Alpha");
        EXPECT_EQ(request.context.at("importID"), "acme");
        EXPECT_EQ(request.context.at("scopeNavigation"), "push");
        // Beta has no action at all, and its row then presents the item itself.
        EXPECT_EQ(requestOf(beta).action, "present-item");
        EXPECT_EQ(alpha.content().is<CommandDetailDocument>(), showsDetail);
        if (showsDetail) {
            // The document's ID is built from the item's title, "Alpha", and not from its ID "a".
            EXPECT_EQ(alpha.content().as<CommandDetailDocument>()->id, "raycast-import-native:detail:Alpha");
        }
    }
}

struct SurfaceCase {
    const char* name;
    GenericJSSurface surface;
    std::vector<std::string> ids;
    std::vector<std::string> subtitles;
};

TEST(GenericJSRuntimeCommandMapper, DetailAndFormSurfacesGiveOneCommandAndEmptyOnesNone) {
    // The subtitle of a detail is the first line of its markdown, which is empty for empty
    // markdown. A form uses its description, or the word "Form" without one. A list without items
    // gives no command even when it has an empty title to show.
    const SurfaceCase cases[] = {
        {"empty_list", {GenericJSList{.emptyTitle = "Nothing"}}, {}, {}},
        {"none", {}, {}, {}},
        {"detail_first_line",
         {GenericJSDetail{.markdown = "Line one\nLine two"}},
         {"raycast-import-native:detail"},
         {"Line one"}},
        {"detail_empty_markdown", {GenericJSDetail{}}, {"raycast-import-native:detail"}, {""}},
        {"form", {GenericJSForm{}}, {"raycast-import-native:form"}, {"Form"}},
        {"form_description", {GenericJSForm{.description = "About"}}, {"raycast-import-native:form"}, {"About"}},
    };
    for (const auto& row : cases) {
        std::vector<std::string> ids;
        std::vector<std::string> subtitles;
        for (const auto& command : commandMapper.surfaceCommands(showing(row.surface), "acme", "c", "Title")) {
            ids.push_back(command.id());
            subtitles.push_back(command.presentation().subtitle);
            EXPECT_EQ(command.presentation().title, "Title") << row.name;
            EXPECT_EQ(requestOf(command).action, "present") << row.name;
            // The snapshot travels along in the context of the request.
            EXPECT_TRUE(requestOf(command).context.contains("jsSnapshot")) << row.name;
        }
        EXPECT_EQ(ids, row.ids) << row.name;
        EXPECT_EQ(subtitles, row.subtitles) << row.name;
    }
    // These names are written out by hand, so a symbol newly used by the mapper is covered here
    // only after it has been added.
    EXPECT_THAT(test::symbolsWithoutDrawing({"bolt.fill", "doc.text", "rectangle.and.pencil.and.ellipsis"}),
                ::testing::IsEmpty());
}

TEST(GenericJSRuntimeCommandMapper, DetailsAndFormsStillLoadingAskToBeReadAgainAsAListDoes) {
    struct Case {
        const char* name;
        GenericJSSurface surface;
        bool asksAgain;
    };
    // The loading list needs an item, because an empty list gives no command and there would be no
    // context to look at.
    const Case cases[] = {
        {"loading_detail", {GenericJSDetail{.markdown = "Uptime: undefined", .isLoading = true}}, true},
        {"detail", {GenericJSDetail{.markdown = "Uptime: 3 days"}}, false},
        {"loading_form", {GenericJSForm{.isLoading = true}}, true},
        {"form_without_the_flag", {GenericJSForm{}}, false},
        {"loading_list", {GenericJSList{.isLoading = true, .items = {GenericJSItem{.id = "a"}}}}, true},
    };
    for (const auto& row : cases) {
        const auto commands = commandMapper.surfaceCommands(showing(row.surface), "acme", "c", "Title");
        // Stops the test here when the count is wrong, since front() on an empty vector is
        // undefined behaviour.
        ASSERT_EQ(commands.size(), 1U) << row.name;
        const auto& context = requestOf(commands.front()).context;
        // Checks both directions: a loading surface must carry the interval, and a finished one
        // must lack the key, or it would go on being read.
        EXPECT_EQ(context.contains("scopeRefreshIntervalMS"), row.asksAgain) << row.name;
        if (row.asksAgain) {
            // The interval is text because the values of the context are strings.
            EXPECT_EQ(context.at("scopeRefreshIntervalMS"), "250") << row.name;
        }
    }
}

// Absent actions and an empty vector both come out as no titles. A test that must tell them apart
// has to compare with nullopt itself.
std::vector<std::string> titles(const std::optional<std::vector<LauncherAction>>& actions) {
    std::vector<std::string> titles;
    for (const auto& action : actions.value_or(std::vector<LauncherAction>{})) {
        titles.push_back(action.title);
    }
    return titles;
}

struct ActionsCase {
    const char* name;
    std::vector<GenericJSAction> actions;
    std::vector<std::string> titles;
};

TEST(GenericJSRuntimeCommandMapper, ARowWithOnlyNoActionOffersShowInformation) {
    // An entry titled "No Action" stays in the list beside a real action. When it is the only
    // entry, it is replaced by "Show Information", which an item without actions gets too. The
    // second row is written in lower case to show that the title is matched without regard to
    // case.
    const ActionsCase cases[] = {
        {"no_action_listed_beside_copy",
         {commandAction("n", "No Action", "push"), commandAction("c", "Copy", "copytoclipboard")},
         {"No Action", "Copy"}},
        {"only_no_action", {commandAction("n", "no action", "push")}, {"Show Information"}},
        {"none", {}, {"Show Information"}},
    };
    for (const auto& row : cases) {
        const GenericJSList list{.items = {{.id = "i", .title = "Item", .actions = row.actions}}};
        const auto commands = commandMapper.surfaceCommands(showing({list}), "acme", "c", "T");
        const auto actions = commandMapper.actions(commands.at(0));
        EXPECT_EQ(titles(actions), row.titles) << row.name;
    }
    const GenericJSList list{
        .items = {{.id = "i", .title = "Item", .actions = {commandAction("n", "No Action", "push")}}}};
    const auto row = commandMapper.surfaceCommands(showing({list}), "acme", "c", "T").at(0);
    // Copied and not bound as a reference into the vector, because the optional that owns the
    // vector is gone at the end of this statement.
    const auto information = commandMapper.actions(row)->at(0);
    EXPECT_EQ(information.id, "raycast-import-native:i:information");
    EXPECT_EQ(information.systemImage, "info.circle");
    EXPECT_EQ(information.shortcut, LauncherKeyboardShortcut(LauncherKeyboardShortcut::Literal("Return")));
    const auto* request = information.commandAction.as<ExtensionRuntimeRequest>();
    // An assertion and not an expectation, as the lines below follow the pointer.
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->action, "present-item");
    EXPECT_EQ(request->displayName, "Item");
    // The information action hands on the row's context unchanged, so the step that presents the
    // item works from the same data as the row.
    EXPECT_EQ(request->context, requestOf(row).context);
}

TEST(GenericJSRuntimeCommandMapper, OnlyJavaScriptCommandsWithActionsHaveThem) {
    const auto form = commandMapper.surfaceCommands(showing({GenericJSForm{}}), "acme", "c", "T").at(0);
    // These two give nullopt and not an empty vector: one command runs a script without a view,
    // and the other is a form without actions.
    EXPECT_EQ(commandMapper.actions(commandMapper.noViewCommand("acme", "c", "T")), std::nullopt);
    EXPECT_EQ(commandMapper.actions(form), std::nullopt);
    // The shared mapper is constant, so a copy takes the other runtime's ID. The row below has a
    // real action and was made by the shared mapper, which leaves the differing runtime ID as the
    // reason for nullopt.
    GenericJSRuntimeCommandMapper other = commandMapper;
    other.runtimeID = "another-runtime";
    const GenericJSList list{.items = {{.id = "i", .title = "Item", .actions = {commandAction("c", "Copy", "copy")}}}};
    EXPECT_EQ(other.actions(commandMapper.surfaceCommands(showing({list}), "acme", "c", "T").at(0)), std::nullopt);
}

TEST(GenericJSRuntimeCommandMapper, LauncherActionsAddressTheHostsActionWithPathIconsOnly) {
    const ExtensionRuntimeRequest request{.runtimeID = "raycast-import-native",
                                          .itemKind = "generic-js",
                                          .itemID = "detail",
                                          .displayName = "Weather",
                                          .action = "present",
                                          .context = {{"sourceSurface", "detail"}, {"importID", "acme"}}};
    // An absolute path alone becomes the icon path. A web address and a symbol name such as
    // "Globe" both leave it absent.
    const std::pair<std::optional<std::string>, std::optional<std::string>> icons[] = {
        {"https://x/i.png", std::nullopt},
        {"/x/i.png", "/x/i.png"},
        {"Globe", std::nullopt},
    };
    for (const auto& [icon, path] : icons) {
        const GenericJSAction copy{.id = "copy",
                                   .title = "Copy",
                                   .kind = "copytoclipboard",
                                   .shortcut = R"({"modifiers":["cmd"],"key":"c"})",
                                   .icon = {.source = icon, .tint = "Blue"}};
        const auto mapped = commandMapper.launcherAction(copy, request);
        EXPECT_EQ(mapped.iconPath, path);
        // The ID joins the runtime, the host's item and the action: "raycast-import-native",
        // "detail" and "copy".
        EXPECT_EQ(mapped.id, "raycast-import-native:detail:copy");
        EXPECT_EQ(mapped.iconTint, CommandIconTint::blue);
        EXPECT_EQ(mapped.shortcut, LauncherKeyboardShortcut({LauncherKeyboardShortcut::Modifier::command},
                                                            LauncherKeyboardShortcut::Key::Character{"c"}));
        EXPECT_FALSE(mapped.dismissesLauncher);
        // The request keeps the host's item and display name but takes the action's ID in place of
        // "present". The source surface and import are copied from the host's context, and
        // commandID is present but empty because the host's context has none. A copy action
        // replaces the current scope, unlike the "push" action of the list test.
        EXPECT_EQ(mapped.commandAction,
                  CommandAction(ExtensionRuntimeRequest{.runtimeID = "raycast-import-native",
                                                        .itemKind = "generic-js",
                                                        .itemID = "detail",
                                                        .displayName = "Weather",
                                                        .action = "copy",
                                                        .context = {{"scopeNavigation", "replace"},
                                                                    {"actionKind", "copytoclipboard"},
                                                                    {"sourceSurface", "detail"},
                                                                    {"importID", "acme"},
                                                                    {"commandID", ""}}}));
    }
}

TEST(GenericJSRuntimeCommandMapper, ConfirmationActionsNameTheirPartAndDestructiveOnesAreRed) {
    const ExtensionRuntimeRequest request{.runtimeID = "raycast-import-native", .itemKind = "generic-js"};
    // The two reserved IDs settle the role, and the destructive style settles the tint. An
    // explicit icon tint wins over the style, so the last row is destructive and still blue, and
    // its ordinary ID gives it no role.
    const struct {
        GenericJSAction action;
        std::optional<std::string> role;
        std::optional<CommandIconTint> tint;
    } cases[] = {
        {{.id = "__kestrovane-alert-confirm__", .title = "Delete", .kind = "alert", .style = "destructive"},
         "confirm",
         CommandIconTint::red},
        {{.id = "__kestrovane-alert-dismiss__", .title = "Cancel", .kind = "alert"}, "cancel", std::nullopt},
        {{.id = "trash", .title = "Trash", .kind = "action", .icon = {.tint = "blue"}, .style = "destructive"},
         std::nullopt,
         CommandIconTint::blue},
    };
    for (const auto& row : cases) {
        const auto mapped = commandMapper.launcherAction(row.action, request);
        const auto& context = mapped.commandAction.as<ExtensionRuntimeRequest>()->context;
        // Looked up with find because an ordinary action has no such key, and at() would throw for
        // it.
        const auto role = context.find("presentationRole");
        EXPECT_EQ(role == context.end() ? std::nullopt : std::optional(role->second), row.role) << row.action.id;
        EXPECT_EQ(mapped.iconTint, row.tint) << row.action.id;
    }
}

TEST(GenericJSRuntimeCommandMapper, RowsAndTheirActionsSayWhereTheyStand) {
    // Positions count from 0. Row "b" is therefore item 1, and its Copy action is action 1 because
    // "No Action" takes place 0.
    const GenericJSList list{.items = {{.id = "a", .title = "A"},
                                       {.id = "b",
                                        .title = "B",
                                        .actions = {commandAction("n", "No Action", "open"),
                                                    commandAction("c", "Copy", "copytoclipboard")}}}};
    const auto row = commandMapper.surfaceCommands(showing({list}), "acme", "c", "T").at(1);
    const auto& context = row.execution().action.as<ExtensionRuntimeRequest>()->context;
    EXPECT_EQ(context.at("itemPosition"), "1");
    EXPECT_EQ(context.at("actionPosition"), "1") << "the primary action skips the one that does nothing";
    const auto actions = commandMapper.actions(row).value();
    // The entry that does nothing is skipped when the primary action is chosen but still listed
    // here, so Copy stands at index 1, which agrees with its actionPosition.
    ASSERT_EQ(actions.size(), 2U);
    const auto& copy = actions[1].commandAction.as<ExtensionRuntimeRequest>()->context;
    EXPECT_EQ(copy.at("itemPosition"), "1");
    EXPECT_EQ(copy.at("actionPosition"), "1");
}

struct PresentCase {
    const char* name;
    GenericJSItem item;
    std::string title;
    std::string markdown;
};

TEST(GenericJSRuntimeCommandMapper, PresentingAnItemShowsItsDetailOrItsTexts) {
    // An item without a detail shows its own title, with subtitle and accessory as paragraphs
    // split by a blank line; an empty accessory adds neither text nor blank line. An item with a
    // detail shows that markdown under the display name passed in, "Weather".
    const PresentCase cases[] = {
        {"subtitle_and_empty_accessory", {.title = "Row", .subtitle = "Sub", .accessory = ""}, "Row", "Sub"},
        {"subtitle_and_accessory", {.title = "Row", .subtitle = "Sub", .accessory = "Acc"}, "Row", "Sub\n\nAcc"},
        {"own_detail", {.title = "Row", .detail = GenericJSDetail{.markdown = "# D"}}, "Weather", "# D"},
    };
    for (const auto& row : cases) {
        // The item goes into the context as JSON text. The writer's optional result is followed
        // unchecked, which holds for these plain texts but would not for a value JSON cannot
        // express.
        const ExtensionRuntimeRequest request{.context = {{"jsItem", *writeGenericJSItem(row.item)}}};
        const auto result = commandMapper.presentItemResult(request, "Weather");
        ASSERT_TRUE(result && result->detail()) << row.name;
        // The ID comes from the display name in each case, even where the title shown is the
        // row's.
        EXPECT_EQ(result->detail()->id, "raycast-import-native:detail:Weather") << row.name;
        EXPECT_EQ(result->detail()->title, row.title) << row.name;
        EXPECT_EQ(result->detail()->text, row.markdown) << row.name;
        EXPECT_EQ(result->message, std::nullopt) << row.name;
        EXPECT_EQ(result->feedbackPhase, CommandExecutionFeedback::Phase::success) << row.name;
    }
    // A request without an item and one whose item is broken JSON both give nullopt, not an
    // exception or an empty detail.
    EXPECT_EQ(commandMapper.presentItemResult({}, "Weather"), std::nullopt);
    EXPECT_EQ(commandMapper.presentItemResult({.context = {{"jsItem", "{"}}}, "Weather"), std::nullopt);
}

// Writes items, actions and snapshots into a request's context and reads items and actions back,
// since a row's later steps depend on those copies.
TEST(GenericJSRuntimeRequestFactory, ContextCopiesReadBack) {
    const GenericJSItem item{.id = "i", .title = "Item", .actions = {commandAction("c", "Copy", "copy")}};
    EXPECT_EQ(GenericJSRuntimeRequestFactory::item({{"jsItem", *writeGenericJSItem(item)}}), item);
    // A lone FF byte is valid neither as UTF-8 nor as JSON, and reading it must give nullopt.
    EXPECT_EQ(GenericJSRuntimeRequestFactory::item({{"jsItem", "\xff"}}), std::nullopt);
    EXPECT_EQ(readGenericJSActions(GenericJSRuntimeRequestFactory::actionsContext(item.actions).at("jsActions")),
              item.actions);
    // JSON has no way to write NaN, so a single such date, deep inside one accessory, makes the
    // whole snapshot unwritable.
    const GenericJSSnapshot unwritable{
        .surface = {GenericJSList{.items = {{.accessories = {{.date = GenericJSAccessoryDate{NAN}}}}}}}};
    // The context is then empty and holds no partial copy. The next line shows that a blank
    // snapshot still writes its key, so an empty context means that the writing failed and not
    // that there was nothing to write.
    EXPECT_TRUE(GenericJSRuntimeRequestFactory::snapshotContext(unwritable).empty());
    EXPECT_TRUE(GenericJSRuntimeRequestFactory::snapshotContext({}).contains("jsSnapshot"));
}

} // namespace
} // namespace kestrovane
