#pragma once

#include "KestrovaneShared/Callables/Signal.hpp"
#include "LauncherFeature/Navigation/LauncherPresentationState.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kestrovane {

// What the panel shows above its result list: the destination path, the open
// form's values, the command the footer describes and the expanded parcel.
// Showing a document replaces whatever was shown; a tracking view sits at the
// bottom; the footer keeps the command that led to the first destination until a
// close clears it. Main thread only.
class LauncherDestinationSession {
public:
    using Destination = LauncherPresentationState::Destination;
    using FormValues = std::map<std::string, std::string>;
    using DestinationReplacedHandler =
        std::function<void(const Destination& previous, const std::optional<Destination>& current)>;

    enum class Field {
        state,
        formValues,
        footerContextCommand,
        expandedTrackingCommandID,
        expandedTrackingNumber,
        revision,
    };

    // Fields notify only when their value changes, except that every path edit
    // and every revision bump notifies `state` / `revision`.
    Signal<Field> changed;

    // Told, after the operation's other changes, when the top destination was
    // replaced or removed. Not observed.
    DestinationReplacedHandler onDestinationReplaced = [](const Destination&, const std::optional<Destination>&) {};

    [[nodiscard]] const LauncherPresentationState& state() const { return state_; }
    [[nodiscard]] const FormValues& formValues() const { return formValues_; }
    [[nodiscard]] const std::optional<LauncherCommand>& footerContextCommand() const { return footerContextCommand_; }
    [[nodiscard]] const std::optional<std::string>& expandedTrackingCommandID() const {
        return expandedTrackingCommandID_;
    }
    [[nodiscard]] const std::optional<std::string>& expandedTrackingNumber() const { return expandedTrackingNumber_; }
    [[nodiscard]] std::int64_t revision() const { return revision_; }

    void setFormValues(FormValues values);
    void setFooterContextCommand(std::optional<LauncherCommand> command);

    [[nodiscard]] std::optional<CommandDetailDocument> detailDocument() const { return state_.detailDocument(); }
    [[nodiscard]] std::optional<CommandFormDocument> formDocument() const { return state_.formDocument(); }
    [[nodiscard]] std::optional<CommandAuthDocument> authDocument() const { return state_.authDocument(); }
    [[nodiscard]] std::optional<LauncherCommand> cameraCommand() const { return state_.cameraCommand(); }
    [[nodiscard]] std::optional<LauncherCommand> openedTrackingCommand() const {
        return state_.openedTrackingCommand();
    }

    void showDetail(const CommandDetailDocument& document, const std::optional<LauncherCommand>& contextCommand);
    void showForm(const CommandFormDocument& document, FormValues values,
                  const std::optional<LauncherCommand>& contextCommand);
    void showAuth(const CommandAuthDocument& document, const std::optional<LauncherCommand>& contextCommand);
    // The camera command always becomes the footer's command.
    void showCamera(const LauncherCommand& command);
    // Puts the tracking view beneath whatever is shown; form values stay.
    void openTracking(const LauncherCommand& command, const std::optional<std::string>& trackingNumber);
    // Only while a form with the same document id is on top.
    void replaceFormDocument(const CommandFormDocument& document, FormValues values);
    // A newer version of the detail on top takes its place, footer and all else kept;
    // nothing happens without a detail on top or when the document is the same.
    void replaceDetailDocument(const CommandDetailDocument& document);

    void closeAuth(bool clearFooterContext);
    void closeDetail(bool clearFooterContext);
    void closeCamera(bool clearFooterContext);
    void closeTracking(bool clearFooterContext);
    // Empties the form values and reports the replaced top destination.
    void closeForm(bool clearFooterContext);
    // Keeps only tracking views; empties the form values and reports the replaced top destination.
    void closeToTracking(bool clearFooterContext);

    // A path edit of its own, used when a scope clears the stack.
    void removeTrackingDestinations();
    void clearExpandedTracking();
    void setExpandedTracking(std::optional<std::string> commandID, std::optional<std::string> trackingNumber);
    void incrementRevision();

private:
    template <typename Edit> void editPath(Edit&& edit) {
        edit(state_);
        changed.emit(Field::state);
    }
    void setPath(Destination destination);
    void showDocument(Destination destination, const std::optional<LauncherCommand>& contextCommand);
    void keepFooterOr(const std::optional<LauncherCommand>& contextCommand);
    void clearFooterIf(bool clearFooterContext);
    void reportDestinationReplaced(const std::optional<Destination>& previous);

    LauncherPresentationState state_;
    FormValues formValues_;
    std::optional<LauncherCommand> footerContextCommand_;
    std::optional<std::string> expandedTrackingCommandID_;
    std::optional<std::string> expandedTrackingNumber_;
    std::int64_t revision_ = 0;
};

} // namespace kestrovane
