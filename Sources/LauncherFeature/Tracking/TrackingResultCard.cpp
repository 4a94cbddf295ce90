/*
 * Derives what the tracking card shows from a command, as plain values with no drawing and no
 * stored state. content is the common entry: it yields the command's tracking data or a loading
 * placeholder, and timeline builds on it to return either one message or the filtered rows. The
 * header helpers take that content directly, while flags turns the place of use into switches that
 * showsTimelineSection and metrics then read.
 */
#include "LauncherFeature/Tracking/TrackingResultCard.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "LauncherFeature/Scene/LauncherGlassSurfaceID.hpp"
#include "LauncherFeature/Scene/LauncherScenePresentationProjection.hpp"

namespace kestrovane::TrackingResultCard {

Flags flags(Use use, bool rowShowsHeader) {
    switch (use) {
    case Use::inlinePreview:
        return {.showsHeader = true, .showsTimeline = true, .isInlinePreview = true};
    case Use::resultRow:
        return {.showsHeader = rowShowsHeader, .showsTimeline = true, .isInlinePreview = false};
    case Use::surface:
        return {.showsHeader = false, .showsTimeline = true, .isInlinePreview = false};
    }
    // Reached only by a value outside the enumerators; the defaults show both header and timeline.
    return {};
}

bool showsTimelineSection(const Flags& flags) {
    // flags sets showsTimeline for the inline preview too, so this check is what keeps its
    // timeline hidden.
    return flags.showsTimeline && !flags.isInlinePreview;
}

SRGBColor accentColor() {
    return {0.43, 0.36, 0.96};
}

std::array<SRGBColor, 3> headerGradient() {
    return {accentColor(), SRGBColor{0.33, 0.29, 0.86}, SRGBColor{0.27, 0.24, 0.74}};
}

LauncherTrackingContent content(const LauncherCommand& command) {
    if (const auto* tracking = command.content().trackingContent()) {
        return *tracking;
    }
    // isLoading is what makes statusLine and timeline show the search texts for this placeholder;
    // its notFound status is not reported as a result there.
    return {.trackingNumber = command.presentation().subtitle,
            .providerName = "Correo Argentino",
            .status = LauncherTrackingStatus::notFound,
            .statusText = "Buscando...",
            .isLoading = true};
}

std::string statusLine(const LauncherTrackingContent& content) {
    if (content.isLoading) {
        return "Buscando...";
    }
    if (content.errorMessage) {
        return "No disponible";
    }
    if (!content.events.empty()) {
        std::vector<std::string> parts;
        // Blank parts are dropped, so no stray separator appears: " En camino " and "Rosario" give
        // "En camino - Rosario", while a blank location gives "En camino". If both are blank, the
        // status text below is used.
        for (const auto& part : {content.events.front().status, content.events.front().location}) {
            if (auto trimmed = text::trimmed(part); !trimmed.empty()) {
                parts.push_back(std::move(trimmed));
            }
        }
        if (!parts.empty()) {
            return parts.size() == 1 ? parts[0] : parts[0] + " - " + parts[1];
        }
    }
    return content.statusText;
}

std::string statusSymbol(const LauncherTrackingContent& content) {
    if (content.errorMessage) {
        return "exclamationmark.triangle.fill";
    }
    return content.status == LauncherTrackingStatus::notFound ? "questionmark.circle.fill" : "checkmark.circle.fill";
}

Timeline timeline(const LauncherCommand& command, std::string_view filterQuery) {
    const auto tracking = content(command);
    // The order of these checks decides which message wins: loading hides an error, and an error
    // hides an empty list.
    if (tracking.isLoading) {
        return {.message = Message{"clock.fill", "Buscando movimientos", "Consultando Correo Argentino"}};
    }
    if (tracking.errorMessage) {
        return {.message = Message{"exclamationmark.triangle.fill", "No se pudo rastrear", *tracking.errorMessage}};
    }
    if (tracking.events.empty()) {
        return {.message = Message{"magnifyingglass", "Sin resultados",
                                   "Correo Argentino no devolvio movimientos para este codigo"}};
    }
    // The filter reads the command itself. A command without tracking content never gets this far,
    // because its placeholder is loading and returned above.
    const auto kept = LauncherScenePresentationProjection::filteredTrackingEvents(command, filterQuery, true);
    if (kept.empty()) {
        return {.message = Message{"line.3.horizontal.decrease.circle.fill", "Sin coincidencias",
                                   "No hay movimientos que coincidan con el filtro"}};
    }
    Timeline result;
    // Positions count the kept rows, not the original events. If the filter keeps only the third
    // event, its index is 0, it is both first and last, and its identity is built from 0.
    for (std::size_t index = 0; index < kept.size(); ++index) {
        result.rows.push_back(
            {.event = kept[index],
             .isFirst = index == 0,
             .isLast = index + 1 == kept.size(),
             .identity = LauncherGlassSurfaceID::trackingTimeline(command.id(), static_cast<int>(index))});
    }
    return result;
}

std::string eventTitle(const LauncherTrackingEventContent& event) {
    return event.status.empty() ? "Movimiento" : event.status;
}

Metrics metrics(const Flags& flags, bool isSelected) {
    Metrics metrics;
    if (isSelected) {
        metrics.borderOpacity = 0.26;
        metrics.borderWidth = 1.5;
        metrics.shadowOpacity = 0.3;
        metrics.shadowRadius = 16;
    }
    if (!flags.showsHeader) {
        metrics.timelineTopPadding = 2;
    }
    // Must stay after the selection block: a selected preview keeps the 0.26 border opacity and
    // 1.5 width, but its shadow opacity goes from 0.3 back to 0.
    if (flags.isInlinePreview) {
        metrics.spacing = 0;
        metrics.cornerRadius = 22;
        metrics.headerHorizontalPadding = 16;
        metrics.headerHeight = 74;
        metrics.iconTileSide = 48;
        metrics.iconTileCornerRadius = 14;
        metrics.iconSymbolSize = 20;
        metrics.textSpacing = 4;
        metrics.titleFontSize = 15;
        metrics.numberFontSize = 13;
        metrics.statusFontSize = 11.5;
        metrics.loadingIndicatorSize = 20;
        metrics.statusSymbolSize = 17;
        metrics.shadowOpacity = 0;
    }
    return metrics;
}

} // namespace kestrovane::TrackingResultCard
