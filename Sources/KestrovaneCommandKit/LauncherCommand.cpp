#include "KestrovaneCommandKit/LauncherCommand.hpp"

namespace kestrovane {

LauncherCommand::LauncherCommand(LauncherCommandIdentity identity, LauncherCommandPresentation presentation,
                                 LauncherCommandContent content,
                                 std::optional<LauncherCommandCalendarMetadata> calendar,
                                 const LauncherCommandSearchMetadata& search, LauncherCommandExecution execution,
                                 std::optional<LauncherCommandPrimaryAction> primaryAction)
    : identity_(std::move(identity)), presentation_(std::move(presentation)), content_(std::move(content)),
      calendar_(std::move(calendar)),
      search_(search.keywords(), search.priority(), presentation_.title, presentation_.subtitle),
      execution_(std::move(execution)), primaryAction_(std::move(primaryAction)) {}

LauncherCommand LauncherCommand::suggestion(std::int64_t priority) const {
    auto identity = identity_;
    identity.id = "suggestion:" + identity_.id;
    identity.category = CommandCategory::suggestions;
    return LauncherCommand(std::move(identity), presentation_, content_, calendar_,
                           LauncherCommandSearchMetadata(search_.keywords(), priority), execution_, primaryAction_);
}

LauncherCommand LauncherCommand::withPrimaryAction(std::optional<LauncherCommandPrimaryAction> primaryAction) const {
    // Title, subtitle and keywords are unchanged, so the index carries over as it is.
    auto copy = *this;
    copy.primaryAction_ = std::move(primaryAction);
    return copy;
}

} // namespace kestrovane

std::size_t
std::hash<kestrovane::LauncherCommand>::operator()(const kestrovane::LauncherCommand& value) const noexcept {
    return kestrovane::hashing::of(value.identity(), value.presentation(), value.content(), value.calendar(),
                                   value.search(), value.execution(), value.primaryAction());
}
