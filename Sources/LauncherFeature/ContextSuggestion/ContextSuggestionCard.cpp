#include "LauncherFeature/ContextSuggestion/ContextSuggestionCard.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Text.hpp"
#include "LauncherFeature/ContextSuggestion/LauncherContextSuggestion.hpp"
#include "LauncherFeature/Interaction/Overloaded.hpp"
#include "LauncherFeature/Scene/LauncherSceneContextSuggestion.hpp"

namespace kestrovane::ContextSuggestionCard {

LauncherTrackingContent trackingContent(const LauncherCommand& command) {
    if (const auto* content = command.content().trackingContent()) {
        return *content;
    }
    return {
        .trackingNumber = command.presentation().subtitle,
        .providerName = "Correo Argentino",
        .status = LauncherTrackingStatus::notFound,
        .statusText = "Buscando...",
        .isLoading = true,
    };
}

std::string trackingSubtitle(const LauncherTrackingContent& content) {
    if (content.isLoading) {
        return "Buscando...";
    }
    if (content.errorMessage) {
        return "No disponible";
    }
    if (!content.events.empty()) {
        const auto& event = content.events.front();
        std::string parts;
        for (const auto& part : {nonEmptyTrimmed(event.status), nonEmptyTrimmed(event.location)}) {
            if (part) {
                parts += (parts.empty() ? "" : " - ") + *part;
            }
        }
        if (!parts.empty()) {
            return parts;
        }
    }
    return content.statusText;
}

Face face(const ContextSuggestionCardContent& content, const LauncherContextSuggestion& schedule) {
    return std::visit(Overloaded{
                          [](const ContextSuggestionCardContent::Tracking& tracking) {
                              const auto parcel = trackingContent(tracking.command);
                              return Face{.symbol = "shippingbox.fill",
                                          .title = tracking.command.presentation().title,
                                          .headlineDetail = parcel.trackingNumber,
                                          .subtitle = trackingSubtitle(parcel),
                                          .accent = {0.43, 0.36, 0.96}};
                          },
                          [&schedule](const ContextSuggestionCardContent::Schedule& day) {
                              return Face{.symbol = "calendar",
                                          .title = "My Schedule",
                                          .headlineDetail = schedule.eventCountText(day.commands),
                                          .subtitle = schedule.scheduleSummary(day.commands),
                                          .accent = {0.75, 0.18, 0.84}};
                          },
                      },
                      content.value);
}

} // namespace kestrovane::ContextSuggestionCard
