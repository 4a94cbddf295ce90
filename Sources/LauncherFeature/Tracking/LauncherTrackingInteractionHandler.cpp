/*
 * Carries tracking decisions out on the launcher's sessions. apply passes the coordinator a view
 * of the current form and expanded parcel, receives the complete list of events, and only then
 * runs them one by one through applyEvent. Form and parcel changes go to the destination session,
 * messages to the status session, and the rest to the command flow through the event sink. The
 * dependencies are mostly references, so the objects behind them must outlive the handler.
 */
#include "LauncherFeature/Tracking/LauncherTrackingInteractionHandler.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "LauncherFeature/Interaction/LauncherCommandFlow.hpp"
#include "LauncherFeature/Interaction/LauncherExtensionClients.hpp"
#include "LauncherFeature/Interaction/LauncherStatusSession.hpp"
#include "LauncherFeature/Navigation/LauncherCommandScopeSession.hpp"
#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

namespace kestrovane {

LauncherTrackingInteractionHandler::LauncherTrackingInteractionHandler(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {}

bool LauncherTrackingInteractionHandler::apply(const CommandAction& action,
                                               const std::optional<LauncherCommand>& contextCommand) {
    const auto& destinations = dependencies_.destinations;
    // All decisions are made before the first event runs, so closing or replacing a form below
    // cannot influence them. The events hold their documents and commands by value.
    const auto events = dependencies_.tracking.handle(action, destinations.formDocument(), destinations.formValues(),
                                                      contextCommand, destinations.expandedTrackingCommandID());
    // Only a missing list means "not a tracking action"; an empty list still counts as handled and
    // returns true.
    if (!events) {
        return false;
    }
    for (const auto& event : *events) {
        applyEvent(event);
    }
    return true;
}

LauncherAction LauncherTrackingInteractionHandler::openCarrierAction(const std::string& trackingNumber) const {
    return LauncherTrackingCommandMapper::openCarrierAction(trackingNumber, dependencies_.carrierPage);
}

void LauncherTrackingInteractionHandler::applyEvent(const LauncherTrackingInteractionEvent& event) {
    using Event = LauncherTrackingInteractionEvent;
    assertMainThread();
    auto& destinations = dependencies_.destinations;
    const auto& sink = dependencies_.events;
    std::visit(Overloaded{
                   [&](const Event::PresentForm& present) {
                       // The client's values go in first and try_emplace never overwrites. If the
                       // client gives "Box" for a field whose default is "Parcel", the form starts
                       // with "Box".
                       auto values = dependencies_.extensionInput.defaultFormValues(present.document);
                       // A field the client gives no value keeps its own default, so an
                       // unedited form submits the name it shows.
                       for (const auto& field : present.document.fields) {
                           if (field.defaultValue) {
                               values.try_emplace(field.id, *field.defaultValue);
                           }
                       }
                       destinations.showForm(present.document, std::move(values), present.context);
                       sink.send(LauncherCommandFlowEvent::CloseActions{});
                   },
                   [&](const Event::PresentTracking& present) {
                       // The actions are closed and the query cleared before the parcel opens; its
                       // command is selected last.
                       sink.send(LauncherCommandFlowEvent::CloseActions{});
                       sink.send(LauncherCommandFlowEvent::ClearQueryBehindTracking{});
                       destinations.openTracking(present.command, present.number);
                       sink.send(LauncherCommandFlowEvent::SelectCommand{present.command});
                   },
                   [&](const Event::Status& status) { dependencies_.status.setMessage(status.message); },
                   [&](const Event::RefreshVisible& refresh) {
                       sink.send(LauncherCommandFlowEvent::RefreshVisible{refresh.preferFirst});
                   },
                   [&](const Event::CloseForm&) {
                       // The argument is true when the scope session has no commands at all.
                       // has_value tests presence, not content.
                       destinations.closeForm(!dependencies_.scope.commands().has_value());
                       sink.send(LauncherCommandFlowEvent::CloseActions{});
                   },
                   [&](const Event::ClearTracking&) {
                       destinations.removeTrackingDestinations();
                       destinations.clearExpandedTracking();
                   },
               },
               event.value);
}

} // namespace kestrovane
