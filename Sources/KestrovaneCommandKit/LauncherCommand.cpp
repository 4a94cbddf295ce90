/*
 * Builds launcher commands and derives changed copies from existing ones without altering the
 * original. The public constructor makes a fresh shared block of parts and its search index.
 * suggestion() goes through it, while withPrimaryAction() and withExecution() copy the parts and
 * wrap them directly, keeping the index.
 */
#include "KestrovaneCommandKit/LauncherCommand.hpp"

namespace kestrovane {

// The presentation is copied, not moved, because its title and subtitle are read again later in
// the same braced list, which evaluates left to right. Any index already inside `search` is
// dropped.
LauncherCommand::LauncherCommand(LauncherCommandIdentity identity, LauncherCommandPresentation presentation,
                                 LauncherCommandContent content,
                                 std::optional<LauncherCommandCalendarMetadata> calendar,
                                 const LauncherCommandSearchMetadata& search, LauncherCommandExecution execution,
                                 std::optional<LauncherCommandPrimaryAction> primaryAction)
    : parts_(std::make_shared<const Parts>(
          Parts{std::move(identity), presentation, std::move(content), std::move(calendar),
                LauncherCommandSearchMetadata(search.keywords(), search.priority(), presentation.title,
                                              presentation.subtitle),
                std::move(execution), std::move(primaryAction)})) {}

LauncherCommand LauncherCommand::suggestion(std::int64_t priority) const {
    // The identity was completed when it was built, so its usage key still names the original
    // after the id changes: "app:x" becomes "suggestion:app:x" but is counted where "app:x" was.
    auto identity = parts_->identity;
    identity.id = "suggestion:" + parts_->identity.id;
    identity.category = CommandCategory::suggestions;
    return LauncherCommand(std::move(identity), parts_->presentation, parts_->content, parts_->calendar,
                           LauncherCommandSearchMetadata(parts_->search.keywords(), priority), parts_->execution,
                           parts_->primaryAction);
}

LauncherCommand LauncherCommand::withPrimaryAction(std::optional<LauncherCommandPrimaryAction> primaryAction) const {
    // Title, subtitle and keywords are unchanged, so the index carries over as it is.
    auto parts = *parts_;
    parts.primaryAction = std::move(primaryAction);
    return LauncherCommand(std::make_shared<const Parts>(std::move(parts)));
}

// The execution plays no part in the search index, so the copied index stays valid.
LauncherCommand LauncherCommand::withExecution(LauncherCommandExecution execution) const {
    auto parts = *parts_;
    parts.execution = std::move(execution);
    return LauncherCommand(std::make_shared<const Parts>(std::move(parts)));
}

} // namespace kestrovane

// Takes in the same seven parts that equality compares, so equal commands hash alike even when
// they do not share a parts block.
std::size_t
std::hash<kestrovane::LauncherCommand>::operator()(const kestrovane::LauncherCommand& value) const noexcept {
    return kestrovane::hashing::of(value.identity(), value.presentation(), value.content(), value.calendar(),
                                   value.search(), value.execution(), value.primaryAction());
}
