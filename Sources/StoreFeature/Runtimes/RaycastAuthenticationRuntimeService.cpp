/*
 * Puts a sign-in or preferences step in front of gated commands. Listing starts from a request's
 * import and command IDs: the record is loaded, the gate is asked, and the scanned provider
 * details are written as text into the context of a new runtime request. Actions and the account
 * panel are then built from that request alone, without loading the record again, so what they
 * need must be in its context. Both take their main button from primaryAction, which keeps the
 * action list and the panel in agreement. Completions are called before commands and run return.
 */
#include "StoreFeature/Runtimes/RaycastAuthenticationRuntimeService.hpp"

#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Analysis/RaycastAuthenticationMetadataScanner.hpp"
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"
#include "StoreFeature/Runtimes/RaycastAuthenticationGate.hpp"
#include "StoreFeature/StoreImportID.hpp"

#include <algorithm>
#include <utility>

namespace kestrovane {
namespace {

constexpr auto gateSymbol = "person.badge.key.fill";

// The context value trimmed; none when nothing is left.
std::optional<std::string> trimmedValue(const ExtensionRuntimeRequest& request, const char* key) {
    const auto found = request.context.find(key);
    return found == request.context.end() ? std::nullopt : nonEmptyTrimmed(found->second);
}

// The context is plain text, so the address is judged again when it is read back. One that is not
// an http or https URL counts as absent, which switches wording and actions to the preferences
// route.
std::optional<std::string> signInAddress(const ExtensionRuntimeRequest& request) {
    const auto found = request.context.find("authorizationURL");
    return found == request.context.end() ? std::nullopt : RaycastAuthenticationGate::signInAddress(found->second);
}

// The titles travel as one text in the context. An empty list gives a blank text, which
// trimmedValue later reports as absent.
std::string joinedTitles(const std::vector<StoreExtensionPreference>& preferences) {
    std::vector<std::string> titles;
    for (const auto& preference : preferences) {
        titles.push_back(preference.displayTitle());
    }
    return text::joined(titles, ", ");
}

ExtensionRuntimeResult authResult(CommandAuthDocument document) {
    return ExtensionRuntimeResult{.presentation = ExtensionRuntimePresentation::Auth{std::move(document)}};
}

} // namespace

// The import service must not be null, as the gate is built on a reference to it; shared ownership
// keeps it alive for as long as this runtime.
RaycastAuthenticationRuntimeService::RaycastAuthenticationRuntimeService(
    std::shared_ptr<const RaycastExtensionImportService> importService,
    std::shared_ptr<const StoreFileSystem> fileSystem)
    : importService_(std::move(importService)), fileSystem_(std::move(fileSystem)) {}

// Decides from the record handed in, unlike gatedCommand, which loads one by its import ID. No
// descriptor means that this runtime does not claim the command.
std::optional<ExtensionRuntimeDescriptor>
RaycastAuthenticationRuntimeService::importedCommandRuntime(const StoreInstalledExtension& extension,
                                                            const StoreExtensionCommand& command) const {
    if (!RaycastAuthenticationGate{*importService_}.needsAuthenticationGate(command, extension)) {
        return std::nullopt;
    }
    return ExtensionRuntimeDescriptor{
        .runtimeID = RaycastAuthenticationGate::runtimeID,
        .runtimeName = "Raycast Authentication Runtime",
        .status = "native-runtime-available",
        .summary = "Shows a reusable native authentication and preferences gate for imported Raycast commands that "
                   "use OAuth or credential preferences.",
    };
}

// The common test behind canOpenNativeView and commands. It gives nothing when the import cannot
// be loaded, when no command has exactly the requested name, or when the gate is not needed.
std::optional<RaycastAuthenticationRuntimeService::Gated>
RaycastAuthenticationRuntimeService::gatedCommand(const StoreExtensionCommandRequest& request) const {
    auto summary = importService_->loadImportedSummary(request.importID);
    if (!summary) {
        return std::nullopt;
    }
    const auto command = std::ranges::find(summary->commands, request.commandID, &StoreExtensionCommand::name);
    if (command == summary->commands.end() ||
        !RaycastAuthenticationGate{*importService_}.needsAuthenticationGate(*command, *summary)) {
        return std::nullopt;
    }
    // Copied before the summary is moved from, because the iterator points into the summary's own
    // command list.
    auto found = *command;
    return Gated{.summary = std::move(*summary), .command = std::move(found)};
}

// Runs the same test as commands, so the two agree as long as the record and its preference values
// stay unchanged between the calls.
bool RaycastAuthenticationRuntimeService::canOpenNativeView(const StoreExtensionCommandRequest& request) const {
    return gatedCommand(request).has_value();
}

void RaycastAuthenticationRuntimeService::commands(const StoreExtensionCommandRequest& request,
                                                   StoreCompletion<std::optional<Commands>> completion) const {
    const auto gated = gatedCommand(request);
    // An empty optional, not an empty list, tells the registry that this runtime has no answer, so
    // the next one is asked.
    if (!gated) {
        completion(std::optional<Commands>());
        return;
    }
    // These names refer into gated, which therefore has to stay alive until the command is built.
    const auto& [summary, command] = *gated;
    // The scan may find no provider details; the extension's own title and icon then stand in for
    // them.
    const auto metadata = RaycastAuthenticationMetadataScanner(summary, fileSystem_).scan();
    const auto providerName = metadata.providerName.value_or(summary.title);
    const auto providerIcon = metadata.providerIconPath ? metadata.providerIconPath : summary.iconPath;
    // An address with another scheme, such as "ftp", is dropped here, so the title below reads
    // "Configure" instead of "Sign in with".
    const auto address =
        metadata.authorizationURL ? RaycastAuthenticationGate::signInAddress(*metadata.authorizationURL) : std::nullopt;
    // Empty for an OAuth command whose import declares no credential preference; the panel then
    // speaks of connecting an account rather than of credentials.
    const auto missing = RaycastAuthenticationGate{*importService_}.missingCredentialPreferences(summary);
    // For import "notes" and command "login" this is "raycast-authentication:notes:login". The run
    // method rebuilds the same ID from the importID and itemID of the request, so the two must
    // change together.
    const auto id = std::string(RaycastAuthenticationGate::runtimeID) + ":" + request.importID + ":" + command.name;
    // The context keys are a contract with actions, run, primaryAction and preferencesAction,
    // which look them up by these names. Its values are text, so an absent icon or address is
    // written as blank and read back as absent.
    auto gate =
        LauncherCommand(LauncherCommandIdentity(id, CommandCategory::extensions, std::nullopt, std::nullopt, id),
                        {.title = (address ? "Sign in with " : "Configure ") + providerName,
                         .subtitle = command.title,
                         .icon = {.systemImage = gateSymbol, .localPath = providerIcon},
                         .accessory = {.text = "Authentication"}},
                        LauncherCommandContent(), std::nullopt,
                        LauncherCommandSearchMetadata({providerName, summary.title, "oauth", "auth", "sign in"}, 1),
                        {CommandAction(ExtensionRuntimeRequest{
                             .runtimeID = RaycastAuthenticationGate::runtimeID,
                             .itemKind = "auth-gate",
                             .itemID = command.name,
                             .displayName = providerName,
                             .action = "show-auth",
                             .context = {{"importID", request.importID},
                                         {"commandID", command.name},
                                         {"providerName", providerName},
                                         {"extensionName", summary.title},
                                         {"commandTitle", command.title},
                                         {"extensionIconPath", summary.iconPath.value_or("")},
                                         {"providerIconPath", providerIcon.value_or("")},
                                         {"authorizationURL", address.value_or("")},
                                         {"missingCredentialTitles", joinedTitles(missing)}},
                         }),
                         false});
    completion(std::optional<Commands>(Commands{std::move(gate)}));
}

std::vector<LauncherAction> RaycastAuthenticationRuntimeService::actions(const LauncherCommand& command) const {
    // The pointer is null when the command executes something other than a runtime request; such
    // commands, and requests of other runtimes, add no actions here.
    const auto* request = command.execution().action.as<ExtensionRuntimeRequest>();
    if (!request || request->runtimeID != RaycastAuthenticationGate::runtimeID) {
        return {};
    }
    // Action IDs extend this prefix, for example "raycast-authentication:login:sign-in" for the
    // command "login".
    const auto prefix = std::string(RaycastAuthenticationGate::runtimeID) + ":" + request->itemID;
    const auto address = signInAddress(*request);
    // The first action is present with or without an address; its label follows the same address
    // check that primaryAction makes, so the wording fits what the button does.
    std::vector<LauncherAction> actions = {
        LauncherAction::symbol(prefix + ":sign-in", address ? "Sign In" : "Configure Preferences", request->displayName,
                               gateSymbol, LauncherKeyboardShortcut("Return"), primaryAction(*request), false)};
    if (address) {
        actions.push_back(LauncherAction::symbol(prefix + ":copy-link", "Copy Authorization Link", *address,
                                                 "doc.on.doc", std::nullopt, CommandAction::CopyToClipboard{*address},
                                                 false));
    }
    return actions;
}

// Three outcomes: no answer for another runtime's request, a failure message for an unknown action
// of this one, and otherwise the account panel. The completion is called once on each path.
void RaycastAuthenticationRuntimeService::run(const ExtensionRuntimeRequest& request,
                                              StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const {
    using Answer = std::optional<ExtensionRuntimeResult>;
    if (request.runtimeID != RaycastAuthenticationGate::runtimeID) {
        completion(Answer());
        return;
    }
    // The request is addressed to this runtime, so it is answered with a failure instead of being
    // passed on to the next one.
    if (request.itemKind != "auth-gate" || request.action != "show-auth") {
        completion(Answer(ExtensionRuntimeResult{.message = "Unsupported authentication action: " + request.action,
                                                 .feedbackPhase = CommandExecutionFeedback::Phase::failure}));
        return;
    }
    // A blank or absent name falls back to the request's display name, so the panel texts below
    // still have something to show.
    const auto providerName = trimmedValue(request, "providerName").value_or(request.displayName);
    const auto address = signInAddress(request);
    const auto importID = request.context.find("importID");
    // The description follows the missing titles while the buttons follow the address, so the two
    // can differ: with both present, the panel says "Configure your X credentials" above a "Sign
    // in with X" button. The copy action, its title and the footer appear together or not at all.
    completion(Answer(authResult({
        .id = std::string(RaycastAuthenticationGate::runtimeID) + ":" +
              (importID == request.context.end() ? "" : importID->second) + ":" + request.itemID,
        .providerName = providerName,
        .extensionName = trimmedValue(request, "extensionName").value_or(providerName),
        .commandTitle = trimmedValue(request, "commandTitle").value_or(request.itemID),
        .description = trimmedValue(request, "missingCredentialTitles")
                           ? "Configure your " + providerName + " credentials"
                           : "Connect your " + providerName + " account",
        .extensionIconPath = trimmedValue(request, "extensionIconPath"),
        .providerIconPath = trimmedValue(request, "providerIconPath"),
        .primaryActionTitle = (address ? "Sign in with " : "Configure ") + providerName,
        .primaryAction = primaryAction(request),
        .secondaryActionTitle = address ? std::optional<std::string>("Copy authorization link") : std::nullopt,
        .secondaryAction =
            address ? std::optional(CommandAction(CommandAction::CopyToClipboard{*address})) : std::nullopt,
        .footerText = address ? std::optional<std::string>("Need to open in another browser?") : std::nullopt,
    })));
}

// The explanation at the end is reached when there is neither a usable address nor a valid import
// ID, since preferencesAction gives nothing for that reason alone.
CommandAction RaycastAuthenticationRuntimeService::primaryAction(const ExtensionRuntimeRequest& request) {
    if (const auto address = signInAddress(request)) {
        return URLLaunch{.url = *address};
    }
    if (auto preferences = preferencesAction(request)) {
        return std::move(*preferences);
    }
    return CommandAction::Noop{"No authorization URL was detected for " + request.displayName +
                               ". Configure this import's preferences instead."};
}

// Builds a request for another runtime, "raycast-preferences", to edit the import's values. The
// import ID comes from the context as text and becomes the item ID, so it is validated first.
std::optional<CommandAction>
RaycastAuthenticationRuntimeService::preferencesAction(const ExtensionRuntimeRequest& request) {
    const auto importID = trimmedValue(request, "importID");
    if (!importID || !isValidImportID(*importID)) {
        return std::nullopt;
    }
    const auto extensionName = trimmedValue(request, "extensionName").value_or(request.displayName);
    // Falls back to the item ID, which commands sets to the command name as well, when the context
    // has no such key.
    const auto commandID = request.context.find("commandID");
    return CommandAction(ExtensionRuntimeRequest{
        .runtimeID = "raycast-preferences",
        .itemKind = "import-preferences",
        .itemID = *importID,
        .displayName = extensionName,
        .action = "edit",
        .context = {{"importID", *importID},
                    {"commandID", commandID == request.context.end() ? request.itemID : commandID->second}},
    });
}

} // namespace kestrovane
