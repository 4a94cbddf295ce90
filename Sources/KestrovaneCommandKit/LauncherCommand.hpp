#pragma once

#include "KestrovaneCommandKit/LauncherCommandContent.hpp"
#include "KestrovaneCommandKit/LauncherCommandParts.hpp"
#include "KestrovaneCommandKit/LauncherCommandPresentation.hpp"
#include "KestrovaneCommandKit/LauncherCommandSearchMetadata.hpp"
#include "KestrovaneShared/Hashing.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace kestrovane {

// The one row type of every launcher list. Immutable: a changed command is a new
// value from the constructor or one of the copy operations, so its search index
// always matches its own title, subtitle and keywords. Equal only when every part
// is equal; code that follows one command across refreshes compares id().
class LauncherCommand {
public:
    // Keeps the keywords and priority of `search` and builds its index anew from
    // the presentation's title and subtitle.
    LauncherCommand(LauncherCommandIdentity identity, LauncherCommandPresentation presentation,
                    LauncherCommandContent content, std::optional<LauncherCommandCalendarMetadata> calendar,
                    const LauncherCommandSearchMetadata& search, LauncherCommandExecution execution,
                    std::optional<LauncherCommandPrimaryAction> primaryAction = std::nullopt);

    [[nodiscard]] const std::string& id() const { return identity_.id; }
    [[nodiscard]] const LauncherCommandIdentity& identity() const { return identity_; }
    [[nodiscard]] const LauncherCommandPresentation& presentation() const { return presentation_; }
    [[nodiscard]] const LauncherCommandContent& content() const { return content_; }
    [[nodiscard]] const std::optional<LauncherCommandCalendarMetadata>& calendar() const { return calendar_; }
    [[nodiscard]] const LauncherCommandSearchMetadata& search() const { return search_; }
    [[nodiscard]] const LauncherCommandExecution& execution() const { return execution_; }
    [[nodiscard]] const std::optional<LauncherCommandPrimaryAction>& primaryAction() const { return primaryAction_; }

    // The copy offered among suggestions: id "suggestion:" + id, category
    // suggestions, the given priority; the usage key stays, so running the copy
    // counts as running the original.
    [[nodiscard]] LauncherCommand suggestion(std::int64_t priority) const;

    // A copy with the primary action replaced (none removes it).
    [[nodiscard]] LauncherCommand withPrimaryAction(std::optional<LauncherCommandPrimaryAction> primaryAction) const;

    bool operator==(const LauncherCommand&) const = default;

private:
    LauncherCommandIdentity identity_;
    LauncherCommandPresentation presentation_;
    LauncherCommandContent content_;
    std::optional<LauncherCommandCalendarMetadata> calendar_;
    LauncherCommandSearchMetadata search_;
    LauncherCommandExecution execution_;
    std::optional<LauncherCommandPrimaryAction> primaryAction_;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommand)
