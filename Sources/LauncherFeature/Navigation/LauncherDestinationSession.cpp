#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"

#include <utility>

namespace kestrovane {

void LauncherDestinationSession::setFormValues(FormValues values) {
    assertMainThread();
    setIfChanged(formValues_, std::move(values), [this] { changed.emit(Field::formValues); });
}

void LauncherDestinationSession::setFooterContextCommand(std::optional<LauncherCommand> command) {
    assertMainThread();
    setIfChanged(footerContextCommand_, std::move(command), [this] { changed.emit(Field::footerContextCommand); });
}

void LauncherDestinationSession::showDetail(const CommandDetailDocument& document,
                                            const std::optional<LauncherCommand>& contextCommand) {
    assertMainThread();
    showDocument(DetailDestination{document}, contextCommand);
}

void LauncherDestinationSession::showAuth(const CommandAuthDocument& document,
                                          const std::optional<LauncherCommand>& contextCommand) {
    assertMainThread();
    showDocument(AuthDestination{document}, contextCommand);
}

void LauncherDestinationSession::showForm(const CommandFormDocument& document, FormValues values,
                                          const std::optional<LauncherCommand>& contextCommand) {
    assertMainThread();
    const auto previous = state_.topDestination();
    removeTrackingDestinations();
    clearExpandedTracking();
    setPath(FormDestination{document});
    setFormValues(std::move(values));
    keepFooterOr(contextCommand);
    reportDestinationReplaced(previous);
}

void LauncherDestinationSession::showCamera(const LauncherCommand& command) {
    assertMainThread();
    const auto previous = state_.topDestination();
    removeTrackingDestinations();
    clearExpandedTracking();
    setFormValues({});
    setPath(CameraDestination{command});
    setFooterContextCommand(command);
    reportDestinationReplaced(previous);
}

void LauncherDestinationSession::showDocument(Destination destination,
                                              const std::optional<LauncherCommand>& contextCommand) {
    const auto previous = state_.topDestination();
    removeTrackingDestinations();
    clearExpandedTracking();
    setFormValues({});
    setPath(std::move(destination));
    keepFooterOr(contextCommand);
    reportDestinationReplaced(previous);
}

void LauncherDestinationSession::openTracking(const LauncherCommand& command,
                                              const std::optional<std::string>& trackingNumber) {
    assertMainThread();
    editPath([&](LauncherPresentationState& state) { state.insertTracking(command); });
    setIfChanged(expandedTrackingCommandID_, std::optional<std::string>(command.id()),
                 [this] { changed.emit(Field::expandedTrackingCommandID); });
    setIfChanged(expandedTrackingNumber_, trackingNumber, [this] { changed.emit(Field::expandedTrackingNumber); });
    setFooterContextCommand(command);
}

void LauncherDestinationSession::replaceFormDocument(const CommandFormDocument& document, FormValues values) {
    assertMainThread();
    const auto open = state_.formDocument();
    if (!open || open->id != document.id) {
        return;
    }
    setPath(FormDestination{document});
    setFormValues(std::move(values));
}

void LauncherDestinationSession::replaceDetailDocument(const CommandDetailDocument& document) {
    assertMainThread();
    const auto open = state_.detailDocument();
    if (!open || *open == document) {
        return;
    }
    setPath(DetailDestination{document});
}

void LauncherDestinationSession::closeAuth(bool clearFooterContext) {
    assertMainThread();
    editPath([](LauncherPresentationState& state) { state.removeAuthDestinations(); });
    clearFooterIf(clearFooterContext);
}

void LauncherDestinationSession::closeDetail(bool clearFooterContext) {
    assertMainThread();
    editPath([](LauncherPresentationState& state) { state.removeDetailDestinations(); });
    clearFooterIf(clearFooterContext);
}

void LauncherDestinationSession::closeCamera(bool clearFooterContext) {
    assertMainThread();
    editPath([](LauncherPresentationState& state) { state.removeCameraDestinations(); });
    clearFooterIf(clearFooterContext);
}

void LauncherDestinationSession::closeTracking(bool clearFooterContext) {
    assertMainThread();
    removeTrackingDestinations();
    clearExpandedTracking();
    clearFooterIf(clearFooterContext);
}

void LauncherDestinationSession::closeForm(bool clearFooterContext) {
    assertMainThread();
    const auto previous = state_.topDestination();
    editPath([](LauncherPresentationState& state) { state.removeFormDestinations(); });
    setFormValues({});
    clearFooterIf(clearFooterContext);
    reportDestinationReplaced(previous);
}

void LauncherDestinationSession::closeToTracking(bool clearFooterContext) {
    assertMainThread();
    const auto previous = state_.topDestination();
    editPath([](LauncherPresentationState& state) { state.keepOnlyTrackingDestinations(); });
    setFormValues({});
    clearFooterIf(clearFooterContext);
    reportDestinationReplaced(previous);
}

void LauncherDestinationSession::removeTrackingDestinations() {
    assertMainThread();
    editPath([](LauncherPresentationState& state) { state.removeTrackingDestinations(); });
}

void LauncherDestinationSession::clearExpandedTracking() {
    assertMainThread();
    setExpandedTracking(std::nullopt, std::nullopt);
}

void LauncherDestinationSession::setExpandedTracking(std::optional<std::string> commandID,
                                                     std::optional<std::string> trackingNumber) {
    assertMainThread();
    setIfChanged(expandedTrackingCommandID_, std::move(commandID),
                 [this] { changed.emit(Field::expandedTrackingCommandID); });
    setIfChanged(expandedTrackingNumber_, std::move(trackingNumber),
                 [this] { changed.emit(Field::expandedTrackingNumber); });
}

void LauncherDestinationSession::incrementRevision() {
    assertMainThread();
    ++revision_;
    changed.emit(Field::revision);
}

void LauncherDestinationSession::setPath(Destination destination) {
    editPath([&](LauncherPresentationState& state) { state.path = {std::move(destination)}; });
}

void LauncherDestinationSession::keepFooterOr(const std::optional<LauncherCommand>& contextCommand) {
    if (!footerContextCommand_) {
        setFooterContextCommand(contextCommand);
    }
}

void LauncherDestinationSession::clearFooterIf(bool clearFooterContext) {
    if (clearFooterContext) {
        setFooterContextCommand(std::nullopt);
    }
}

void LauncherDestinationSession::reportDestinationReplaced(const std::optional<Destination>& previous) {
    if (!previous) {
        return;
    }
    const auto current = state_.topDestination();
    if (current != previous) {
        const auto handler = onDestinationReplaced;
        handler(*previous, current);
    }
}

} // namespace kestrovane
