#pragma once

#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"

#include <optional>
#include <set>
#include <string>

namespace kestrovane {

class AsyncFailure;

// A run inside the launcher presents and affects exactly what an extension runtime
// can ask for, so the outcome shares the runtime's cases.
using LauncherExecutionPresentation = ExtensionRuntimePresentation;
using LauncherExecutionEffect = ExtensionRuntimeEffect;

// Why a run failed, in the user's words; the message alone makes it what it is.
struct LauncherExecutionFailure {
    std::string message;
    // The reason on one line, where there is room for no more (a heads-up message):
    // a failed program's first line of output rather than its whole command line.
    std::string summary{};

    bool operator==(const LauncherExecutionFailure& other) const { return message == other.message; }
};

// How one run ended. With a failure the rest is ignored; a failure never
// dismisses the launcher by itself.
struct LauncherExecutionOutcome {
    std::optional<std::string> message{};
    std::optional<LauncherExecutionPresentation> presentation{};
    std::set<LauncherExecutionEffect> effects{};
    std::optional<LauncherExecutionFailure> failure{};
    CommandExecutionFeedback::Phase feedbackPhase = CommandExecutionFeedback::Phase::success;
    // The command the run hands over to, run next as if the user had chosen it.
    std::optional<LauncherCommand> launch{};

    [[nodiscard]] static LauncherExecutionOutcome failed(const AsyncFailure& failure);
    [[nodiscard]] static LauncherExecutionOutcome failed(std::string message);
    // An extension runtime's answer, taken over part for part; never a failure.
    [[nodiscard]] static LauncherExecutionOutcome fromExtensionRuntimeResult(const ExtensionRuntimeResult& result);
};

} // namespace kestrovane
