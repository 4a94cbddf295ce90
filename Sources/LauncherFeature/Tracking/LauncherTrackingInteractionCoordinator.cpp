/*
 * Turns the save, rename, remove and open-details actions into lists of events for the caller to
 * carry out. Session reads and writes go through the closures, and the class keeps no state of its
 * own between calls. Saving and renaming take two passes through handle: the first presents a form
 * holding the action, and the second, when that same action comes back from the form, makes the
 * change. Removing and opening finish in one pass.
 */
#include "LauncherFeature/Tracking/LauncherTrackingInteractionCoordinator.hpp"

#include "KestrovaneShared/Text/Uuid.hpp"
#include "LauncherFeature/Tracking/LauncherTrackingCommandMapper.hpp"

namespace kestrovane {
namespace {

using TrackingInteractionEvent = LauncherTrackingInteractionEvent;

// Shared by nameForm, which creates the field, and nameValue, which reads it back; the two must
// use the same id or the typed name is lost.
constexpr std::string_view nameFieldID = "name";

// submitAction must be the action that asked for the form, since handle recognises a submission by
// comparing the two for equality. Each call makes a new form id, so two forms for the same parcel
// remain distinct.
CommandFormDocument nameForm(std::string title, const std::string& displayNumber, std::string defaultName,
                             CommandAction submitAction) {
    return {.id = makeUuidString(),
            .title = std::move(title),
            .description = "Name for " + displayNumber,
            .fields = {{.id = std::string(nameFieldID),
                        .title = "Name",
                        .kind = CommandFormFieldKind::text,
                        .placeholder = "Package name",
                        .defaultValue = std::move(defaultName)}},
            .submitTitle = "Save",
            .systemImage = "shippingbox.fill",
            .submitAction = std::move(submitAction)};
}

std::optional<std::string> nameValue(const LauncherTrackingInteractionCoordinator::FormValues& values) {
    const auto found = values.find(std::string(nameFieldID));
    // None means the field is missing from the values, which differs from a field left empty,
    // given as an empty string.
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

// A changed package refreshes the list, says what happened and closes the form.
std::vector<TrackingInteractionEvent> changed(const std::string& verb, const SavedTrackingPackage& package) {
    // The verb brings its own trailing space: "Saved " and a parcel named "Shoes" give "Saved
    // Shoes".
    return {{TrackingInteractionEvent::RefreshVisible{false}},
            {TrackingInteractionEvent::Status{verb + package.displayName()}},
            {TrackingInteractionEvent::CloseForm{}}};
}

} // namespace

LauncherTrackingInteractionCoordinator::LauncherTrackingInteractionCoordinator(Closures closures)
    : closures_(std::move(closures)) {}

std::optional<LauncherTrackingInteractionCoordinator::Events> LauncherTrackingInteractionCoordinator::handle(
    const CommandAction& action, const std::optional<CommandFormDocument>& presentedForm, const FormValues& formValues,
    const std::optional<LauncherCommand>& contextCommand,
    const std::optional<std::string>& expandedTrackingCommandID) const {
    // The form's own action coming back is its submission.
    const bool isSubmission = presentedForm && presentedForm->submitAction == action;
    // Each as call gives a null pointer for another kind of action, so at most one branch runs.
    if (const auto* save = action.as<CommandAction::SaveTracking>()) {
        return handleSave(*save, isSubmission, formValues, contextCommand);
    }
    if (const auto* rename = action.as<CommandAction::RenameSavedTracking>()) {
        return handleRename(*rename, isSubmission, formValues, contextCommand);
    }
    if (const auto* remove = action.as<CommandAction::RemoveSavedTracking>()) {
        return handleRemove(remove->id, expandedTrackingCommandID);
    }
    if (const auto* open = action.as<CommandAction::OpenTrackingDetails>()) {
        return handleOpenDetails(open->trackingNumber, contextCommand);
    }
    // None tells the caller that the action is not one handled here. A handled action gives at
    // least one event, even when it fails.
    return std::nullopt;
}

LauncherTrackingInteractionCoordinator::Events
LauncherTrackingInteractionCoordinator::handleSave(const CommandAction::SaveTracking& save, bool isSubmission,
                                                   const FormValues& formValues,
                                                   const std::optional<LauncherCommand>& context) const {
    // Needed by both passes: the form shows the query's display number, falling back to the raw
    // one, and the submission uses a missing query as a sign that the code is invalid.
    const auto query = closures_.request(save.trackingNumber);
    if (!isSubmission) {
        // A number that is already saved gets the same form under the title "Update Tracking",
        // filled with its present name.
        const auto saved = closures_.packageByNumber(save.trackingNumber);
        return {
            {TrackingInteractionEvent::PresentForm{nameForm(saved ? "Update Tracking" : "Save Tracking",
                                                            query ? query->displayTrackingNumber : save.trackingNumber,
                                                            saved ? saved->displayName() : std::string(), save),
                                                   context}}};
    }
    // Nothing is written when the number gave no query. The name stays optional here, so a missing
    // field reaches save as none rather than as an empty string.
    const auto change = query ? closures_.save(save.trackingNumber, nameValue(formValues)) : std::nullopt;
    if (change) {
        if (const auto* package = std::get_if<SavedTrackingPackage>(&*change)) {
            return changed("Saved ", *package);
        }
        // Only a failed write gets its own message. Any other failure drops to the line below,
        // together with a number that gave no query. The form stays open in both cases, since no
        // CloseForm is sent.
        if (std::get<SavedTrackingFailure>(*change) == SavedTrackingFailure::writeFailed) {
            return {{TrackingInteractionEvent::Status{"Could not save tracking"}}};
        }
    }
    return {{TrackingInteractionEvent::Status{"Invalid tracking code"}}};
}

LauncherTrackingInteractionCoordinator::Events
LauncherTrackingInteractionCoordinator::handleRename(const CommandAction::RenameSavedTracking& rename,
                                                     bool isSubmission, const FormValues& formValues,
                                                     const std::optional<LauncherCommand>& context) const {
    if (isSubmission) {
        // Unlike save, rename takes a plain string, so a missing field becomes an empty name.
        const auto change = closures_.rename(rename.id, nameValue(formValues).value_or(""));
        if (const auto* package = std::get_if<SavedTrackingPackage>(&change)) {
            return changed("Renamed ", *package);
        }
        // A failure other than a failed write is reported as a parcel that could not be found. No
        // CloseForm is sent, so the typed name stays in the form.
        return {{TrackingInteractionEvent::Status{
            std::get<SavedTrackingFailure>(change) == SavedTrackingFailure::writeFailed ? "Could not rename tracking"
                                                                                        : "Tracking not found"}}};
    }
    // Looked up before the form is shown because the form needs the present name and display
    // number; an unknown id gives a status instead of a form.
    const auto package = closures_.packageByID(rename.id);
    if (!package) {
        return {{TrackingInteractionEvent::Status{"Tracking not found"}}};
    }
    return {{TrackingInteractionEvent::PresentForm{
        nameForm("Rename Tracking", package->displayTrackingNumber, package->displayName(), rename), context}}};
}

// GCC 12 takes the events' variants for maybe uninitialized when the vector grows; they are not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
LauncherTrackingInteractionCoordinator::Events LauncherTrackingInteractionCoordinator::handleRemove(
    const std::string& id, const std::optional<std::string>& expandedTrackingCommandID) const {
    // Read before the removal, while the parcel can still be looked up, because the final status
    // needs its name. An unknown parcel falls back to "tracking", giving "Removed tracking".
    const auto package = closures_.packageByID(id);
    const auto name = package ? package->displayName() : std::string("tracking");
    // The result is a failure when present, so a true condition here means that the removal did
    // not work. The events below are then skipped and open details stay as they are.
    if (closures_.remove(id)) {
        return {{TrackingInteractionEvent::Status{"Could not remove tracking"}}};
    }
    Events events;
    // Commands of saved parcels use the prefixed id, so package "p1" is compared as
    // "saved-tracking:p1". With nothing expanded the optional is empty and never equal.
    // ClearTracking is placed ahead of the refresh in the list.
    if (expandedTrackingCommandID == std::string(LauncherTrackingCommandMapper::savedCommandIDPrefix) + id) {
        events.push_back({TrackingInteractionEvent::ClearTracking{}});
    }
    events.push_back({TrackingInteractionEvent::RefreshVisible{true}});
    events.push_back({TrackingInteractionEvent::Status{"Removed " + name}});
    return events;
}
#pragma GCC diagnostic pop

LauncherTrackingInteractionCoordinator::Events
LauncherTrackingInteractionCoordinator::handleOpenDetails(const std::string& number,
                                                          const std::optional<LauncherCommand>& context) const {
    const auto command = trackingCommand(number, context);
    if (!command) {
        return {{TrackingInteractionEvent::Status{"Tracking not found"}}};
    }
    // The number is passed beside the command, and the status uses the command's title, which for
    // a saved parcel is its display name.
    return {{TrackingInteractionEvent::PresentTracking{*command, number}},
            {TrackingInteractionEvent::Status{"Opened " + command->presentation().title}}};
}

std::optional<LauncherCommand>
LauncherTrackingInteractionCoordinator::trackingCommand(const std::string& number,
                                                        const std::optional<LauncherCommand>& context) const {
    // The context command is tried first, so a typed number that is not saved can still open its
    // details. It counts only when its content has exactly the requested number.
    if (context) {
        if (const auto* content = context->content().trackingContent(); content && content->trackingNumber == number) {
            return context;
        }
    }
    // For a saved parcel the result of the command closure is final: if it gives none, the caller
    // reports "Tracking not found".
    if (const auto package = closures_.packageByNumber(number)) {
        return closures_.command(*package);
    }
    return context;
}

} // namespace kestrovane
