/*
 * Converts tracking snapshots into launcher commands and builds the palette actions for those
 * commands. A command merges two independent parts: one derived from where the parcel came from,
 * typed or saved, and one from how its lookup stands. The action builders later work from the
 * tracking content stored in the command, so they need no access to the tracking session.
 * Everything here is a pure function of its arguments, apart from the lookup and page callbacks
 * the caller passes in.
 */
#include "LauncherFeature/Tracking/LauncherTrackingCommandMapper.hpp"

#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "TrackingFeature/TrackingNumberParser.hpp"

namespace kestrovane::LauncherTrackingCommandMapper {
namespace {

// Typed numbers sit 25 below saved parcels, and that gap keeps them ahead in the ranking; a change
// to either value has to keep the order.
constexpr std::int64_t typedPriority = -1050;
constexpr std::int64_t savedPriority = -1025;
constexpr std::string_view loadingText = "Buscando...";

// What the item's source gives the command.
struct SourcePresentation {
    // Has to differ between a typed number and a saved parcel. For saved parcels it carries
    // savedCommandIDPrefix, and the interaction coordinator rebuilds the same string to recognise
    // an expanded command.
    std::string id;
    // For a saved parcel this is the bare package id without the prefix; for a typed number it
    // equals the command id.
    std::string usageKey;
    std::string title;
    std::string trackingNumber;
    std::string displayTrackingNumber;
    // Appended after the keywords that both kinds of source share.
    std::vector<std::string> extraKeywords{};
    std::int64_t priority = 0;
    // Steers statePresentation, which picks tint, action and dismissal by it.
    bool isSaved = false;
};

// What the lookup state gives the command.
struct StatePresentation {
    std::string accessoryText{};
    // None leaves the accessory without a tint of its own, as for saved parcels in each lookup
    // state.
    std::optional<CommandIconTint> accessoryTint{};
    // What running the command does. It has no initializer here, so a new lookup state should set
    // it explicitly like the present three.
    CommandAction action;
    bool dismissesLauncher = false;
    bool isLoading = false;
    // Set only for a failed lookup, and copied into the tracking content as well as shown in the
    // accessory.
    std::optional<std::string> errorMessage{};
};

SourcePresentation sourcePresentation(const TrackingItemSource& source) {
    // Overloaded needs one lambda per alternative of the source, so a new kind of source fails to
    // compile until it is handled here.
    return std::visit(Overloaded{
                          [](const TrackingQuery& query) {
                              return SourcePresentation{.id = query.id,
                                                        .usageKey = query.id,
                                                        .title = std::string(typedTitle),
                                                        .trackingNumber = query.trackingNumber,
                                                        .displayTrackingNumber = query.displayTrackingNumber,
                                                        .extraKeywords = {},
                                                        .priority = typedPriority,
                                                        .isSaved = false};
                          },
                          [](const SavedTrackingPackage& package) {
                              // A package with id "p1" gets the command id "saved-tracking:p1" and
                              // the usage key "p1".
                              return SourcePresentation{
                                  .id = std::string(savedCommandIDPrefix) + package.id,
                                  .usageKey = package.id,
                                  .title = package.displayName(),
                                  .trackingNumber = package.trackingNumber,
                                  .displayTrackingNumber = package.displayTrackingNumber,
                                  .extraKeywords = {package.name.value_or(""), "saved", "guardado"},
                                  .priority = savedPriority,
                                  .isSaved = true};
                          },
                      },
                      source);
}

StatePresentation statePresentation(const TrackingSnapshot& snapshot, bool isSaved) {
    // A saved parcel opens its details in each lookup state, even while loading or after a
    // failure. A typed number does nothing until its lookup has a result, and then goes straight
    // to the carrier's page.
    const CommandAction details = CommandAction::OpenTrackingDetails{snapshot.trackingNumber};
    const auto tint = isSaved ? std::nullopt : std::optional(CommandIconTint::purple);
    return std::visit(
        Overloaded{
            [&](const TrackingSnapshotLoading&) {
                return StatePresentation{.accessoryText = std::string(loadingText),
                                         .accessoryTint = tint,
                                         .action = isSaved ? details : CommandAction::Noop{},
                                         .isLoading = true};
            },
            [&](const TrackingSnapshotFailed& failed) {
                // The message appears three times for a typed number: as accessory text, inside
                // the Noop action and as the content's error. A saved parcel keeps its details
                // action instead of the Noop, and is not tinted red.
                return StatePresentation{.accessoryText = failed.message,
                                         .accessoryTint = isSaved ? std::nullopt : std::optional(CommandIconTint::red),
                                         .action = isSaved ? details : CommandAction::Noop{failed.message},
                                         .errorMessage = failed.message};
            },
            [&](const TrackingSnapshotAvailable&) {
                // latestStatus wins whenever it is present, and statusText is used only when it is
                // absent. Only the typed number's command closes the launcher, because it leaves
                // for a web page, while a saved parcel's details open inside the launcher.
                return StatePresentation{
                    .accessoryText = snapshot.latestStatus.value_or(snapshot.statusText),
                    .accessoryTint = tint,
                    .action =
                        isSaved ? details : URLLaunch{TrackingNumberParser::trackingPageURL(snapshot.trackingNumber)},
                    .dismissesLauncher = !isSaved};
            },
        },
        snapshot.state);
}

LauncherTrackingEventContent eventContent(const TrackingEvent& event) {
    return {.date = event.date, .location = event.location, .status = event.status, .description = event.description};
}

LauncherAction contextualAction(std::string id, std::string title, std::string subtitle, std::string symbol,
                                CommandAction action) {
    // Shortcut and dismissal keep the defaults of LauncherAction; openCarrierAction builds its
    // action directly because it needs the dismissal set.
    return {.id = std::move(id),
            .title = std::move(title),
            .subtitle = std::move(subtitle),
            .systemImage = std::move(symbol),
            .commandAction = std::move(action)};
}

// The title names the parcel unless it is the typed number's generic title.
std::optional<std::string> defaultSaveName(const LauncherCommand& command) {
    // A name of none never equals typedTitle, so it passes through as none. A title of "Correo
    // Argentino" also gives none, while "Shoes" gives "Shoes".
    auto name = nonEmptyTrimmed(command.presentation().title);
    return name == typedTitle ? std::nullopt : name;
}

} // namespace

LauncherCommand command(const TrackingItemSnapshot& item) {
    // Not const, because its strings are moved into the command at the end of this method.
    auto source = sourcePresentation(item.source);
    const auto& snapshot = item.tracking;
    auto state = statePresentation(snapshot, source.isSaved);

    // Any status other than found becomes notFound, also during loading or after a failure;
    // isLoading and errorMessage are what tell those cases apart. The error is copied rather than
    // moved, and events are filled in below.
    LauncherTrackingContent content{
        .trackingNumber = snapshot.trackingNumber,
        .providerName = snapshot.providerName,
        .status =
            snapshot.status == TrackingStatus::found ? LauncherTrackingStatus::found : LauncherTrackingStatus::notFound,
        .statusText = snapshot.statusText,
        .latestStatus = snapshot.latestStatus,
        .events = {},
        .trackedAt = snapshot.trackedAt,
        .isLoading = state.isLoading,
        .errorMessage = state.errorMessage,
    };
    // Appends to the empty list, so the events keep the snapshot's order.
    std::transform(snapshot.events.begin(), snapshot.events.end(), std::back_inserter(content.events), eventContent);

    // Eight fixed words and the two forms of the number make 10 keywords. A saved parcel adds
    // three more, for 13, while a typed number adds none. Both number forms are copied here,
    // before displayTrackingNumber is moved into the subtitle below.
    std::vector<std::string> keywords{"track",
                                      "tracking",
                                      "seguimiento",
                                      "rastrear",
                                      "correo",
                                      "argentino",
                                      "paquete",
                                      "pedido",
                                      source.trackingNumber,
                                      source.displayTrackingNumber};
    keywords.insert(keywords.end(), source.extraKeywords.begin(), source.extraKeywords.end());

    // The arguments may be evaluated in any order. That is harmless because no member moved from
    // in one argument is read in another: id, usageKey and priority are only read, while title,
    // displayTrackingNumber, accessoryText and action are each moved once.
    return LauncherCommand(
        LauncherCommandIdentity(source.id, CommandCategory::tracking, std::nullopt, std::nullopt, source.usageKey),
        LauncherCommandPresentation{
            .title = std::move(source.title),
            .subtitle = std::move(source.displayTrackingNumber),
            .icon = {.systemImage = "shippingbox.fill", .tint = CommandIconTint::purple},
            .accessory = {.text = std::move(state.accessoryText), .tint = state.accessoryTint},
        },
        std::move(content), std::nullopt, LauncherCommandSearchMetadata(std::move(keywords), source.priority),
        LauncherCommandExecution{std::move(state.action), state.dismissesLauncher});
}

std::optional<Actions> defaultActions(const LauncherCommand& command,
                                      const std::optional<std::string>& openedTrackingNumber,
                                      const CarrierPage& carrierPage) {
    const auto* content = command.content().trackingContent();
    if (content == nullptr) {
        return std::nullopt;
    }
    const LauncherKeyboardShortcut returnKey(LauncherKeyboardShortcut::Literal("Return"));
    // An empty openedTrackingNumber equals no number, so with no details open this branch is
    // skipped and Return opens the details.
    if (openedTrackingNumber == content->trackingNumber) {
        // Reuses the palette's carrier action, so the page and the closing of the launcher stay
        // the same for both. Only the id changes, to keep the two actions distinct, and the Return
        // shortcut is added.
        auto open = openCarrierAction(content->trackingNumber, carrierPage);
        open.id = "default:tracking-open-correo";
        open.shortcut = returnKey;
        return Actions{std::move(open)};
    }
    // Loading changes only the title and the icon; the action still opens the details.
    return Actions{{
        .id = "default:tracking-details",
        .title = content->isLoading ? "Tracking..." : "Open Details",
        .subtitle = content->trackingNumber,
        .systemImage = content->isLoading ? "clock" : "list.bullet.rectangle",
        .shortcut = returnKey,
        .commandAction = CommandAction::OpenTrackingDetails{content->trackingNumber},
    }};
}

std::optional<Actions> contextualActions(const LauncherCommand& command, const SavedPackageLookup& savedPackage,
                                         const CarrierPage& carrierPage) {
    const auto* content = command.content().trackingContent();
    if (content == nullptr) {
        return std::nullopt;
    }
    const auto& number = content->trackingNumber;
    // Present for every tracking command, so the result is never an empty list. An unsaved,
    // loading parcel without a latest status gets 2 actions, copy and save; a saved, loaded one
    // with a status gets 5.
    Actions actions{contextualAction("tracking:copy-code", "Copy Tracking Code", number, "doc.on.doc",
                                     CommandAction::CopyToClipboard{number})};
    // The lookup runs at the time the list is built, so the choice between save and rename or
    // remove reflects the saved parcels at that moment. Rename and remove carry the package id,
    // while save carries the number because no package exists yet.
    if (const auto package = savedPackage(number)) {
        const auto name = package->displayName();
        actions.push_back(contextualAction("tracking:rename", "Rename Tracking", name, "pencil",
                                           CommandAction::RenameSavedTracking{package->id}));
        actions.push_back(contextualAction("tracking:remove-saved", "Remove Saved Tracking", name, "trash",
                                           CommandAction::RemoveSavedTracking{package->id}));
    } else {
        actions.push_back(contextualAction("tracking:save", "Save Tracking", number, "tray.and.arrow.down",
                                           CommandAction::SaveTracking{number, defaultSaveName(command)}));
    }
    // A status that is present but empty is left out too, as there would be nothing to copy.
    if (content->latestStatus && !content->latestStatus->empty()) {
        actions.push_back(contextualAction("tracking:copy-status", "Copy Latest Status", *content->latestStatus,
                                           "list.bullet.clipboard",
                                           CommandAction::CopyToClipboard{*content->latestStatus}));
    }
    if (!content->isLoading) {
        actions.push_back(openCarrierAction(number, carrierPage));
    }
    return actions;
}

LauncherAction openCarrierAction(const std::string& trackingNumber, const CarrierPage& carrierPage) {
    // carrierPage is called while the action is built, not when it is run, so it must hold a
    // callable: an empty std::function throws here.
    return {.id = "tracking:open-correo",
            .title = "Open Correo Argentino",
            .subtitle = trackingNumber,
            .systemImage = "safari",
            .commandAction = URLLaunch{carrierPage(trackingNumber)},
            .dismissesLauncher = true};
}

} // namespace kestrovane::LauncherTrackingCommandMapper
