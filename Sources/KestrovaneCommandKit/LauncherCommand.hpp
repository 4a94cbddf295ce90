#pragma once

#include "KestrovaneCommandKit/LauncherCommandContent.hpp"
#include "KestrovaneCommandKit/LauncherCommandParts.hpp"
#include "KestrovaneCommandKit/LauncherCommandPresentation.hpp"
#include "KestrovaneCommandKit/LauncherCommandSearchMetadata.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kestrovane {

// The one row type of every launcher list. Immutable: a changed command is a new
// value from the constructor or one of the copy operations, so its search index
// always matches its own title, subtitle and keywords. Equal only when every part
// is equal; code that follows one command across refreshes compares id().
// The parts are shared between copies: the visible list copies thousands of
// commands per keystroke, and a copy costs one reference count.
class LauncherCommand {
public:
    // Keeps the keywords and priority of `search` and builds its index anew from
    // the presentation's title and subtitle.
    LauncherCommand(LauncherCommandIdentity identity, LauncherCommandPresentation presentation,
                    LauncherCommandContent content, std::optional<LauncherCommandCalendarMetadata> calendar,
                    const LauncherCommandSearchMetadata& search, LauncherCommandExecution execution,
                    std::optional<LauncherCommandPrimaryAction> primaryAction = std::nullopt);

    [[nodiscard]] const std::string& id() const { return parts_->identity.id; }
    [[nodiscard]] const LauncherCommandIdentity& identity() const { return parts_->identity; }
    [[nodiscard]] const LauncherCommandPresentation& presentation() const { return parts_->presentation; }
    [[nodiscard]] const LauncherCommandContent& content() const { return parts_->content; }
    [[nodiscard]] const std::optional<LauncherCommandCalendarMetadata>& calendar() const { return parts_->calendar; }
    [[nodiscard]] const LauncherCommandSearchMetadata& search() const { return parts_->search; }
    [[nodiscard]] const LauncherCommandExecution& execution() const { return parts_->execution; }
    [[nodiscard]] const std::optional<LauncherCommandPrimaryAction>& primaryAction() const {
        return parts_->primaryAction;
    }

    // The copy offered among suggestions: id "suggestion:" + id, category
    // suggestions, the given priority; the usage key stays, so running the copy
    // counts as running the original.
    [[nodiscard]] LauncherCommand suggestion(std::int64_t priority) const;

    // A copy with the primary action replaced (none removes it).
    [[nodiscard]] LauncherCommand withPrimaryAction(std::optional<LauncherCommandPrimaryAction> primaryAction) const;
    // A copy that runs `execution` instead.
    [[nodiscard]] LauncherCommand withExecution(LauncherCommandExecution execution) const;

    bool operator==(const LauncherCommand& other) const { return parts_ == other.parts_ || *parts_ == *other.parts_; }

private:
    struct Parts {
        LauncherCommandIdentity identity;
        LauncherCommandPresentation presentation;
        LauncherCommandContent content;
        std::optional<LauncherCommandCalendarMetadata> calendar;
        LauncherCommandSearchMetadata search;
        LauncherCommandExecution execution;
        std::optional<LauncherCommandPrimaryAction> primaryAction;

        bool operator==(const Parts&) const = default;
    };

    explicit LauncherCommand(std::shared_ptr<const Parts> parts) : parts_(std::move(parts)) {}

    std::shared_ptr<const Parts> parts_;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::LauncherCommand)
