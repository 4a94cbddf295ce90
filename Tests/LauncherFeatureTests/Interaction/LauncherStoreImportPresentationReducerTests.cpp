/*
 * Runs store import events through the reducer as a table of cases, varying the event, the purpose
 * of the import and whether the caller supplies a context command. Each case starts from fresh
 * sessions with an old page on show, then compares the returned directives, the status text, the
 * visible page and the footer command. A second test fixes the fields of the context command that
 * stands for an extension in the footer.
 */
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Interaction/LauncherStoreImportPresentationReducer.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

#include <gtest/gtest.h>

using namespace kestrovane;
using Directive = LauncherPresentationDirective;
using Phase = CommandExecutionFeedback::Phase;
using Purpose = ExtensionImportRequest::Purpose;

namespace {

// Pages share one title and differ by id, which is what the table compares.
CommandDetailDocument page(std::string id) {
    return {.id = std::move(id), .title = "Import"};
}

// Title, id and package name all differ, so the expected footer id
// "store-import-context:Tools:raycast-tools" shows that it is made from the title and package
// name, not from the id "tools".
StoreInstalledExtension toolsRecord() {
    return {.id = "tools", .title = "Tools", .packageName = "raycast-tools", .iconPath = "/icons/tools.png"};
}

// Uses the title "Store", which the reducer does not choose by itself in these cases. A footer
// with this id therefore proves that the caller's context was kept.
LauncherCommand ownContext() {
    return LauncherStoreImportPresentationReducer::importContextCommand("Store", "owner/tools", std::nullopt);
}

} // namespace

TEST(LauncherStoreImportPresentationReducer, EachImportEventSetsStatusPagesFooterAndDirectives) {
    const StoreImportEvent started =
        StoreImportEvent::Started{"Importing extension...", "owner/tools", page("pending")};
    const StoreImportEvent succeeded = StoreImportEvent::Succeeded{toolsRecord(), "Imported Tools", page("result")};
    const StoreImportEvent failed = StoreImportEvent::Failed{"No package.json was found.", page("failure")};
    const auto stale = page("stale");
    const auto footerOf = [](const std::optional<LauncherCommand>& command) {
        return command ? command->id() : std::string("none");
    };
    const struct Case {
        StoreImportEvent event;
        // A user import shows the page carried by each event. A catalog install never shows those
        // pages: its start removes the page on show, giving "none", and its end leaves the current
        // page alone, giving "stale".
        Purpose purpose;
        bool hasContext;
        std::string detail; // the page shown afterwards; "none" when no page is shown
        // Id of the footer command afterwards, or "none". Without a caller's context, a start
        // makes one titled "Extension Import", a user import's success makes one from the
        // installed record, and a failure makes none.
        std::string footer;
        // Compared in order: a success reloads the commands before it finishes the feedback, and
        // ShowImportResult comes last, for user imports only. A failed catalog install is titled
        // "Install failed" instead of "Import failed".
        LauncherPresentationDirectives directives;
    } cases[] = {
        {started,
         Purpose::userImport,
         false,
         "pending",
         "store-import-context:Extension Import:owner/tools",
         {Directive::FeedbackRunning{"f", "Importing extension..."}}},
        {started,
         Purpose::userImport,
         true,
         "pending",
         ownContext().id(),
         {Directive::FeedbackRunning{"f", "Importing extension..."}}},
        {started,
         Purpose::catalogInstall,
         false,
         "none",
         "store-import-context:Extension Import:owner/tools",
         {Directive::FeedbackRunning{"f", "Importing extension..."}}},
        {succeeded,
         Purpose::userImport,
         false,
         "result",
         "store-import-context:Tools:raycast-tools",
         {Directive::ReloadImportedCommands{}, Directive::FeedbackFinished{"f", Phase::success, "Imported Tools"},
          Directive::ShowImportResult{toolsRecord(), page("result"), std::nullopt}}},
        {succeeded,
         Purpose::userImport,
         true,
         "result",
         ownContext().id(),
         {Directive::ReloadImportedCommands{}, Directive::FeedbackFinished{"f", Phase::success, "Imported Tools"},
          Directive::ShowImportResult{toolsRecord(), page("result"), ownContext()}}},
        {succeeded,
         Purpose::catalogInstall,
         true,
         "stale",
         "none",
         {Directive::ReloadImportedCommands{}, Directive::FeedbackFinished{"f", Phase::success, "Imported Tools"}}},
        {failed,
         Purpose::userImport,
         false,
         "failure",
         "none",
         {Directive::FeedbackFinished{"f", Phase::failure, "Import failed"}}},
        {failed,
         Purpose::userImport,
         true,
         "failure",
         ownContext().id(),
         {Directive::FeedbackFinished{"f", Phase::failure, "Import failed"}}},
        {failed,
         Purpose::catalogInstall,
         true,
         "stale",
         "none",
         {Directive::FeedbackFinished{"f", Phase::failure, "Install failed"}}},
    };
    for (const auto& c : cases) {
        LauncherDestinationSession destinations;
        LauncherStatusSession status{""};
        LauncherStoreImportPresentationReducer reducer(destinations, status);
        // The old page is shown without a footer command. In the finished catalog install cases
        // "none" therefore means the footer was left untouched, even though a context was passed
        // in.
        destinations.showDetail(stale, std::nullopt);
        std::optional<LauncherCommand> context;
        if (c.hasContext) {
            context.emplace(ownContext());
        }

        // "f" is the feedback id, which must come back unchanged in the running and finished
        // directives.
        const auto directives = reducer.reduce(
            {c.event, {ExtensionImportRequest::Input{"owner/tools"}, c.purpose, std::nullopt}, "f", context});

        EXPECT_EQ(directives, c.directives);
        // In each case the status is the event's own message, so a failure shows "No package.json
        // was found." while its feedback says "Import failed". The generic lambda compiles only
        // while every event alternative has a message member.
        std::visit([&](const auto& shown) { EXPECT_EQ(status.message(), shown.message); }, c.event.value);
        const auto detail = destinations.detailDocument();
        EXPECT_EQ(detail ? detail->id : std::string("none"), c.detail);
        EXPECT_EQ(footerOf(destinations.footerContextCommand()), c.footer);
    }
}

TEST(LauncherStoreImportPresentationReducer, ImportContextCommandStandsForTheExtension) {
    const auto command =
        LauncherStoreImportPresentationReducer::importContextCommand("Tools", "raycast-tools", "/icons/tools.png");

    EXPECT_EQ(command.id(), "store-import-context:Tools:raycast-tools");
    // The usage key equals the id, so it too varies with both title and package name.
    EXPECT_EQ(command.identity().usageKey, command.id());
    EXPECT_EQ(command.identity().category, CommandCategory::extensions);
    EXPECT_EQ(command.presentation().icon.systemImage, "puzzlepiece.extension.fill");
    EXPECT_EQ(command.presentation().icon.localPath, "/icons/tools.png");
    EXPECT_EQ(command.presentation().accessory.text, "Extension import");
    // Three fixed words come first, then the title and the package name, so the command can be
    // matched by either.
    EXPECT_EQ(command.search().keywords(),
              (std::vector<std::string>{"store", "extension", "import", "Tools", "raycast-tools"}));
    EXPECT_EQ(command.search().priority(), 90);
    // The command represents the extension for display, so its action does nothing when run.
    EXPECT_EQ(command.execution(), (LauncherCommandExecution{CommandAction::Noop{"Extension import"}, false}));
}
