/*
 * Predicts where rows sit in the result list from its sections alone, before layout. An offset is
 * the sum of the top inset, the headers shown, the row heights and the gaps, so it is right only
 * as far as these numbers match what is drawn. The scroll helpers at the end take such heights and
 * offsets as plain numbers and keep no state.
 */
#include "LauncherFeature/Scene/LauncherCommandListMetrics.hpp"

#include <algorithm>

namespace kestrovane::LauncherCommandListMetrics {

double rowHeight(const LauncherCommand& command) {
    switch (command.identity().category) {
    case CommandCategory::translation:
        return 124;
    case CommandCategory::calculator:
        return 83;
    case CommandCategory::weather:
        return 90;
    case CommandCategory::tracking: {
        const auto* tracking = command.content().as<LauncherTrackingContent>();
        // A parcel without events, or a command without tracking content, gets the short card.
        return tracking && !tracking->events.empty() ? 246 : 90;
    }
    case CommandCategory::clipboard:
    case CommandCategory::suggestions:
    case CommandCategory::calendarEvents:
    case CommandCategory::applications:
    case CommandCategory::system:
    case CommandCategory::extensions:
    case CommandCategory::fileSearch:
        return plainRowHeight;
    }
    return plainRowHeight;
}

bool showsHeader(const CommandSection& section, const ListLayout& layout) {
    if (section.title.empty()) {
        return false;
    }
    // Hiding goes by the section's role, so other titled sections keep their headers.
    const CommandSectionRole trackingRole = CommandSectionRole::Category{CommandCategory::tracking};
    return !(layout.hidesTrackingHeaders && section.role == trackingRole);
}

double topInset(const std::vector<CommandSection>& sections, const ListLayout& layout) {
    if (!sections.empty() && showsHeader(sections.front(), layout)) {
        return layout.isCommandScopeActive ? 8 : 10;
    }
    return layout.isCommandScopeActive ? 18 : 24;
}

std::optional<double> rowBottomOffset(std::string_view commandID, const std::vector<CommandSection>& sections,
                                      const ListLayout& layout) {
    if (sections.empty()) {
        return std::nullopt;
    }
    // With no scope open, a titled first section puts its second plain row's bottom at 10 + 20 +
    // 48 + 2 + 48 = 128.
    double y = topInset(sections, layout);
    for (const auto& section : sections) {
        if (showsHeader(section, layout)) {
            // Only a section with the first one's id gets the smaller header height; if the first
            // section has no header, the next one still counts 24.
            y += section.id == sections.front().id ? firstSectionHeaderHeight : sectionHeaderHeight;
        }
        for (const auto& command : section.commands) {
            y += rowHeight(command);
            if (command.id() == commandID) {
                return y;
            }
            // Added after the match test, so the offset ends at the row's own edge. The gap also
            // follows a section's last row, before the next header.
            y += rowSpacing;
        }
    }
    return std::nullopt;
}

double rowHeight(std::string_view commandID, const std::vector<CommandSection>& sections) {
    for (const auto& section : sections) {
        for (const auto& command : section.commands) {
            if (command.id() == commandID) {
                return rowHeight(command);
            }
        }
    }
    return plainRowHeight;
}

ScrollAnchor bottomAnchor(double rowHeight, double viewportHeight, double visibleHeight) {
    const double height = viewportHeight > 0 ? viewportHeight : unmeasuredViewportHeight;
    const double visible = std::clamp(visibleHeight, 0.0, height);
    // Solves y * viewport = top + y * row for a row whose bottom is at the visible height. A
    // 48-point row, a 320-point viewport and 263 visible give 215 / 272, about 0.79. The max
    // avoids dividing by zero or less when the row is as tall as the viewport or taller.
    const double y = (visible - rowHeight) / std::max(height - rowHeight, 1.0);
    return {.x = 0.5, .y = std::clamp(y, 0.12, 0.82)};
}

bool fitsAtTop(std::optional<double> rowBottomOffset, double visibleHeight) {
    // A row that was not found has no offset and never fits.
    return rowBottomOffset && *rowBottomOffset <= std::max(visibleHeight, 0.0);
}

} // namespace kestrovane::LauncherCommandListMetrics
