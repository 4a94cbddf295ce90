/*
 * Reduces a suggestion to the few values its card draws, choosing by which alternative the content
 * holds. A parcel is read through the tracking card's helpers, and a day through the schedule
 * object.
 */
#include "LauncherFeature/ContextSuggestion/ContextSuggestionCard.hpp"

#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Callables/Overloaded.hpp"
#include "LauncherFeature/ContextSuggestion/LauncherContextSuggestion.hpp"
#include "LauncherFeature/Scene/LauncherSceneContextSuggestion.hpp"
#include "LauncherFeature/Tracking/TrackingResultCard.hpp"

namespace kestrovane::ContextSuggestionCard {

// Each alternative has its own handler, so a new one without a handler fails to compile. The
// schedule argument is used only for the calendar case.
Face face(const ContextSuggestionCardContent& content, const LauncherContextSuggestion& schedule) {
    return std::visit(Overloaded{
                          [](const ContextSuggestionCardContent::Tracking& tracking) {
                              const auto parcel = TrackingResultCard::content(tracking.command);
                              return Face{.symbol = "shippingbox.fill",
                                          .title = tracking.command.presentation().title,
                                          .headlineDetail = parcel.trackingNumber,
                                          .subtitle = TrackingResultCard::statusLine(parcel),
                                          .accent = {0.43, 0.36, 0.96}};
                          },
                          [&schedule](const ContextSuggestionCardContent::Schedule& day) {
                              // The two texts cover different spans: the count looks at what
                              // remains today, the summary at the next event on any day. A card
                              // can therefore say "No more events today" above an event for
                              // tomorrow.
                              return Face{.symbol = "calendar",
                                          .title = "My Schedule",
                                          .headlineDetail = schedule.eventCountText(day.commands, day.isListCut),
                                          .subtitle = schedule.scheduleSummary(day.commands),
                                          .accent = {0.75, 0.18, 0.84}};
                          },
                      },
                      content.value);
}

} // namespace kestrovane::ContextSuggestionCard
