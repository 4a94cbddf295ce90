#pragma once

#include "KestrovaneCommandKit/EnumNames.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <array>
#include <string>
#include <string_view>

namespace kestrovane {

// The status of one run shown in the footer and system menu while it runs and
// for a moment after; identified by `id`.
struct CommandExecutionFeedback {
    enum class Phase {
        running,
        success,
        failure,
    };

    std::string id{}; // a UUID, new for every run
    Phase phase = Phase::running;
    std::string title{}; // what runs

    bool operator==(const CommandExecutionFeedback&) const = default;
};

template <> struct EnumCases<CommandExecutionFeedback::Phase> {
    static constexpr std::array all = {CommandExecutionFeedback::Phase::running,
                                       CommandExecutionFeedback::Phase::success,
                                       CommandExecutionFeedback::Phase::failure};
};

[[nodiscard]] std::string_view name(CommandExecutionFeedback::Phase phase);

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::CommandExecutionFeedback)
