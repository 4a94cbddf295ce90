/*
 * Turns the start, success and failure of an extension import into changes to the status line, the
 * detail page and the footer, plus directives for the caller. Both sessions are changed during the
 * call, before the directives are returned, while feedback and reloading wait until the caller
 * carries the directives out. Catalogue installs pass through the same three stages without
 * opening a detail page. No state is kept between events, so each event has to bring its own
 * feedback ID and context command.
 */
#include "LauncherFeature/Interaction/LauncherStoreImportPresentationReducer.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

namespace kestrovane {

namespace {

using Directive = LauncherPresentationDirective;
using Phase = CommandExecutionFeedback::Phase;

// The footer's title while the user's own import runs.
constexpr auto importingTitle = "Extension Import";

} // namespace

// Both sessions are kept by reference, so they must outlive the reducer.
LauncherStoreImportPresentationReducer::LauncherStoreImportPresentationReducer(LauncherDestinationSession& destinations,
                                                                               LauncherStatusSession& status)
    : destinations_(destinations), status_(status) {}

LauncherCommand
LauncherStoreImportPresentationReducer::importContextCommand(const std::string& title, const std::string& subtitle,
                                                             const std::optional<std::string>& iconPath) {
    // The id comes from title and subtitle alone: two imports with the same pair get the same id,
    // even when their icons differ.
    const auto id = "store-import-context:" + title + ":" + subtitle;
    // The action is a Noop, so this command works as a label for the footer and starts nothing
    // itself.
    return LauncherCommand(
        LauncherCommandIdentity(id, CommandCategory::extensions, std::nullopt, std::nullopt, id),
        LauncherCommandPresentation{
            .title = title,
            .subtitle = subtitle,
            .icon = {.systemImage = "puzzlepiece.extension.fill", .localPath = iconPath},
            .accessory = {.text = "Extension import", .rendering = LauncherCommandAccessory::Rendering::badge},
        },
        LauncherCommandContent(), std::nullopt,
        LauncherCommandSearchMetadata({"store", "extension", "import", title, subtitle}, 90),
        LauncherCommandExecution{CommandAction::Noop{"Extension import"}, false});
}

LauncherPresentationDirectives LauncherStoreImportPresentationReducer::reduce(const LauncherScopeImportEvent& event) {
    const bool installs = event.request.purpose == ExtensionImportRequest::Purpose::catalogInstall;
    const auto& context = event.contextCommand;
    return std::visit(
        Overloaded{
            [&](const StoreImportEvent::Started& started) -> LauncherPresentationDirectives {
                status_.setMessage(started.message);
                if (installs) {
                    // An install also closes a detail page that is already open, where an import
                    // replaces it with its own.
                    destinations_.closeDetail(false);
                } else {
                    destinations_.showDetail(started.detail, context);
                }
                // The footer is set for installs too. Without a context command, the fixed title
                // is paired with the input as typed, since the extension's own title only arrives
                // with the success event.
                destinations_.setFooterContextCommand(
                    context ? *context : importContextCommand(importingTitle, started.displayInput, std::nullopt));
                return {Directive::FeedbackRunning{event.feedbackID, started.message}};
            },
            [&](const StoreImportEvent::Succeeded& succeeded) -> LauncherPresentationDirectives {
                status_.setMessage(succeeded.message);
                // Built before the install check so that both purposes reload the commands and
                // finish their feedback, with the reload first.
                LauncherPresentationDirectives directives{
                    Directive::ReloadImportedCommands{},
                    Directive::FeedbackFinished{event.feedbackID, Phase::success, succeeded.message}};
                // An install stops here and keeps the footer command that was set at the start.
                if (installs) {
                    return directives;
                }
                const auto& extension = succeeded.summary;
                const auto shown =
                    context ? *context
                            : importContextCommand(extension.title, extension.packageName, extension.iconPath);
                // Page and footer get the same command, so they can't disagree about the
                // extension's title or icon.
                destinations_.showDetail(succeeded.detail, shown);
                destinations_.setFooterContextCommand(shown);
                // The event's own context is passed on, possibly empty, and not the command built
                // above in its place.
                directives.push_back(Directive::ShowImportResult{extension, succeeded.detail, context});
                return directives;
            },
            [&](const StoreImportEvent::Failed& failed) -> LauncherPresentationDirectives {
                // The full message goes to the status line, while the feedback below gets a short
                // fixed text. The footer command from the start stays in place.
                status_.setMessage(failed.message);
                if (!installs) {
                    destinations_.showDetail(failed.detail, context);
                }
                return {Directive::FeedbackFinished{event.feedbackID, Phase::failure,
                                                    installs ? "Install failed" : "Import failed"}};
            },
        },
        event.event.value);
}

} // namespace kestrovane
