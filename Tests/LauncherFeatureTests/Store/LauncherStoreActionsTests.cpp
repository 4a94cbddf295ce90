/*
 * Pins down which action Return runs for a store or extension command, and which commands also
 * offer the clipboard import. The helpers build one kind of request each, `command` wraps it in a
 * fixed title and subtitle, and the tests compare the actions that come back with literal ids,
 * titles and symbols. The only outside state is HOME, which the first test sets because one
 * expected subtitle is a shortened path.
 */
#include "LauncherFeature/Store/LauncherStoreActions.hpp"

#include "Support/ScopedEnvironment.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using namespace kestrovane::test;

namespace {

using Purpose = ExtensionImportRequest::Purpose;

// Title and subtitle differ, so an expected action subtitle shows which one a rule took: runtime
// items show "Search Issues", while opening the store shows "owner/issues".
LauncherCommand command(CommandAction action) {
    return LauncherCommand(LauncherCommandIdentity("store-item", CommandCategory::extensions),
                           LauncherCommandPresentation{.title = "Search Issues", .subtitle = "owner/issues"},
                           LauncherCommandContent(), std::nullopt, LauncherCommandSearchMetadata({}, 0),
                           LauncherCommandExecution{std::move(action), true});
}

// `commandID` alone picks the outcome, through the predicate the test passes in. The report path
// lies under the HOME set by the test, so it is shown as "~/imports/tools/report.md".
StoreExtensionCommandRequest imported(std::string commandID) {
    return {.importID = "tools", .commandID = std::move(commandID), .reportPath = "/home/al/imports/tools/report.md"};
}

ExtensionRuntimeRequest runtimeItem(std::string runtimeID, std::string kind,
                                    std::map<std::string, std::string> context) {
    return {.runtimeID = std::move(runtimeID), .itemKind = std::move(kind), .context = std::move(context)};
}

// Only the purpose varies, so the different ids and titles of the install and import cases come
// from it and not from the input.
ExtensionImportRequest importRequest(Purpose purpose) {
    return {ExtensionImportRequest::Input{"owner/issues"}, purpose, std::nullopt};
}

} // namespace

TEST(LauncherStoreActions, ReturnActionFollowsTheCommandsAction) {
    // Must be in place before `defaultActions` runs, or "/home/al" would not be shortened to "~"
    // in the conversion report's subtitle.
    const ScopedEnvironment home("HOME", "/home/al");
    const struct Case {
        CommandAction action;
        // Three outcomes are kept apart: no value, an empty list when the rule applies but adds
        // nothing, and four strings in the order id, title, subtitle, symbol.
        std::optional<std::vector<std::string>> idTitleSubtitleSymbol; // none: the rule does not apply
    } cases[] = {
        {imported("native"), std::vector<std::string>{"default:open-extension-command", "Open Command", "Search Issues",
                                                      "list.bullet.rectangle"}},
        {imported("ported"), std::vector<std::string>{"default:conversion-report", "Open Native Conversion Report",
                                                      "~/imports/tools/report.md", "doc.text.magnifyingglass"}},
        {runtimeItem("raycast-preferences", "preference",
                     {{"defaultActionTitle", "Edit"}, {"defaultActionSystemImage", "pencil"}}),
         std::vector<std::string>{"default:extension-runtime-item", "Edit", "Search Issues", "pencil"}},
        {runtimeItem("raycast-preferences", "preference", {{"defaultActionTitle", "Edit"}}),
         std::vector<std::string>{"default:extension-runtime-item", "Edit", "Search Issues", "return"}},
        {runtimeItem("raycast-import-native", "project", {}),
         std::vector<std::string>{"default:extension-runtime-item", "Show Project Containers", "Search Issues",
                                  "list.bullet.rectangle"}},
        {runtimeItem("raycast-import-native", "item", {}),
         std::vector<std::string>{"default:extension-runtime-item", "Inspect", "Search Issues",
                                  "doc.text.magnifyingglass"}},
        // A JavaScript row's palette lists its own actions, the first of them already
        // what Return does: a default action would show it twice.
        {runtimeItem("raycast-import-native", "generic-js", {{"defaultActionTitle", "Open in Browser"}}),
         std::vector<std::string>{}},
        {importRequest(Purpose::catalogInstall),
         std::vector<std::string>{"default:install-extension", "Install", "owner/issues", "square.and.arrow.down"}},
        {importRequest(Purpose::userImport), std::vector<std::string>{"default:import-extension", "Import Extension",
                                                                      "owner/issues", "square.and.arrow.down"}},
        {CommandAction::OpenStore{},
         std::vector<std::string>{"default:open-store", "Open Store", "owner/issues", "storefront.fill"}},
        {CommandAction::Noop{"ran"}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto subject = command(c.action);
        // The predicate accepts just the id "native". That case therefore opens the command, while
        // "ported" is refused and falls back to its conversion report.
        const auto actions = LauncherStoreActions::defaultActions(
            subject, [](const StoreExtensionCommandRequest& request) { return request.commandID == "native"; });

        // Comparing presence first lets the lines below dereference both optionals once `actions`
        // is known to hold a value.
        ASSERT_EQ(actions.has_value(), c.idTitleSubtitleSymbol.has_value());
        if (!actions) {
            continue;
        }
        // Has to precede the size check, which expects exactly one action and would reject the
        // valid empty answer.
        if (c.idTitleSubtitleSymbol->empty()) {
            EXPECT_TRUE(actions->empty()) << "an empty answer ends the search for a Return action";
            continue;
        }
        ASSERT_EQ(actions->size(), 1u);
        const auto& action = actions->front();
        // One list comparison covers the four strings, so a failure prints all of them together.
        EXPECT_EQ((std::vector<std::string>{action.id, action.title, action.subtitle, action.systemImage}),
                  *c.idTitleSubtitleSymbol);
        EXPECT_EQ(action.shortcut, LauncherKeyboardShortcut({}, LauncherKeyboardShortcut::Key::Named::returnKey));
        // The Return action carries the command's own action unchanged, whatever title and symbol
        // the rule chose.
        EXPECT_EQ(action.commandAction, c.action);
        // `command` passes true beside the action in its execution, yet the default action must
        // still leave the launcher open.
        EXPECT_FALSE(action.dismissesLauncher || action.isActive || action.startsNewSection);
        EXPECT_FALSE(action.iconPath || action.iconTint);
    }
}

TEST(LauncherStoreActions, OnlyCatalogueEntriesOfferTheClipboardImportInASectionOfItsOwn) {
    const auto added = LauncherStoreActions::importFromClipboardAction(command(importRequest(Purpose::catalogInstall)));
    ASSERT_EQ(added.size(), 1u);
    // Comparing the whole struct also holds the fields not named here to their defaults. The new
    // request is a user import from the clipboard, so it takes neither the purpose nor the input
    // of the catalogue entry it was offered on.
    EXPECT_EQ(added[0], (LauncherAction{.id = "store:import-extension-from-clipboard",
                                        .title = "Import Extension From Clipboard",
                                        .subtitle = "Import an extension from a supported Store or repository link",
                                        .systemImage = "square.and.arrow.down",
                                        .commandAction = ExtensionImportRequest{ExtensionImportRequest::Clipboard{},
                                                                                Purpose::userImport, std::nullopt},
                                        .dismissesLauncher = false,
                                        .startsNewSection = true}));

    // The first of these has the same request type as the catalogue entry above and differs in
    // purpose, so the purpose and not the type decides.
    for (const auto& action : {CommandAction(importRequest(Purpose::userImport)),
                               CommandAction(CommandAction::OpenStore{}), CommandAction(imported("native"))}) {
        EXPECT_TRUE(LauncherStoreActions::importFromClipboardAction(command(action)).empty());
    }
}
