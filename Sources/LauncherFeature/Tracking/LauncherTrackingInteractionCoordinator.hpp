/*
 * Turns a tracking action into a list of events for the caller to carry out, without touching a
 * screen itself. The launcher's present state reaches handle as arguments: the presented form and
 * its values, the context command and the expanded parcel's id. Saved parcels are looked up and
 * changed through the closures given at construction. An empty optional from handle means the
 * action belongs to someone else, which differs from an engaged but empty list.
 */
#pragma once

#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "TrackingFeature/TrackingClients.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrovane {

// What the launcher should do for a tracking action, in order.
struct LauncherTrackingInteractionEvent {
    struct PresentForm {
        CommandFormDocument document;
        // Handed to the destination session together with the form; it may be empty.
        std::optional<LauncherCommand> context;
        bool operator==(const PresentForm&) const = default;
    };
    // The handler uses the command twice, to open the parcel and then to select it, so it is
    // required here.
    struct PresentTracking {
        LauncherCommand command;
        std::string number;
        bool operator==(const PresentTracking&) const = default;
    };
    struct Status {
        std::string message;
        bool operator==(const Status&) const = default;
    };
    struct RefreshVisible {
        bool preferFirst = false;
        bool operator==(const RefreshVisible&) const = default;
    };
    struct CloseForm {
        bool operator==(const CloseForm&) const = default;
    };
    struct ClearTracking {
        bool operator==(const ClearTracking&) const = default;
    };

    using Value = std::variant<PresentForm, PresentTracking, Status, RefreshVisible, CloseForm, ClearTracking>;
    // Holds exactly one step. The handler visits it with one lambda for each alternative, so
    // adding an alternative stops that visit from compiling until it is handled there.
    Value value;

    bool operator==(const LauncherTrackingInteractionEvent&) const = default;
};

// Decides the save, rename, remove and open-details flows from their inputs: a
// first choice presents the name form, its submission (the same action coming
// back) changes the saved parcels. Holds no launcher state. Main thread only.
class LauncherTrackingInteractionCoordinator {
public:
    using Events = std::vector<LauncherTrackingInteractionEvent>;
    using FormValues = std::map<std::string, std::string>;

    // Calling an empty std::function throws std::bad_function_call, so a closure must be set
    // before a flow reaches it.
    struct Closures {
        std::function<std::optional<TrackingQuery>(std::string_view number)> request;
        std::function<std::optional<SavedTrackingPackage>(std::string_view id)> packageByID;
        std::function<std::optional<SavedTrackingPackage>(std::string_view number)> packageByNumber;
        std::function<std::optional<LauncherCommand>(const SavedTrackingPackage& package)> command;
        // None when the number is not valid.
        std::function<std::optional<SavedTrackingChange>(std::string_view number,
                                                         const std::optional<std::string>& name)>
            save;
        // Has no empty result, unlike save, so a caller reads the outcome from the returned
        // change.
        std::function<SavedTrackingChange(std::string_view id, std::string_view name)> rename;
        // None when the list was written.
        std::function<std::optional<SavedTrackingFailure>(std::string_view id)> remove;
    };

    explicit LauncherTrackingInteractionCoordinator(Closures closures);

    // None for every action but the four tracking ones.
    [[nodiscard]] std::optional<Events> handle(const CommandAction& action,
                                               const std::optional<CommandFormDocument>& presentedForm,
                                               const FormValues& formValues,
                                               const std::optional<LauncherCommand>& contextCommand,
                                               const std::optional<std::string>& expandedTrackingCommandID) const;

private:
    // The flag tells the two passes apart, because the action is the same in both.
    [[nodiscard]] Events handleSave(const CommandAction::SaveTracking& save, bool isSubmission,
                                    const FormValues& formValues, const std::optional<LauncherCommand>& context) const;
    [[nodiscard]] Events handleRename(const CommandAction::RenameSavedTracking& rename, bool isSubmission,
                                      const FormValues& formValues,
                                      const std::optional<LauncherCommand>& context) const;
    // Takes neither form values nor a submission flag, since removal has no form pass.
    [[nodiscard]] Events handleRemove(const std::string& id,
                                      const std::optional<std::string>& expandedTrackingCommandID) const;
    [[nodiscard]] Events handleOpenDetails(const std::string& number,
                                           const std::optional<LauncherCommand>& context) const;
    // Can come back empty, so check it before building a PresentTracking, whose command is not
    // optional.
    [[nodiscard]] std::optional<LauncherCommand> trackingCommand(const std::string& number,
                                                                 const std::optional<LauncherCommand>& context) const;

    // std::function can be called from const methods, so a const handle may still change the saved
    // parcels.
    Closures closures_;
};

} // namespace kestrovane
