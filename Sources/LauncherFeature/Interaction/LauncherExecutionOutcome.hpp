#pragma once

#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "StoreFeature/ExtensionRuntimeResult.hpp"

#include <exception>
#include <optional>
#include <set>
#include <string>

namespace kestrovane {

// A run inside the launcher presents and affects exactly what an extension runtime
// can ask for, so the outcome shares the runtime's cases.
using LauncherExecutionPresentation = ExtensionRuntimePresentation;
using LauncherExecutionEffect = ExtensionRuntimeEffect;

// Why a run failed, in the user's words.
struct LauncherExecutionFailure {
    std::string message;
    bool operator==(const LauncherExecutionFailure&) const = default;
};

// How one run ended. With a failure the rest is ignored; a failure never
// dismisses the launcher by itself.
struct LauncherExecutionOutcome {
    std::optional<std::string> message{};
    std::optional<LauncherExecutionPresentation> presentation{};
    std::set<LauncherExecutionEffect> effects{};
    std::optional<LauncherExecutionFailure> failure{};
    CommandExecutionFeedback::Phase feedbackPhase = CommandExecutionFeedback::Phase::success;

    // The error's readable description as the failure message.
    [[nodiscard]] static LauncherExecutionOutcome failed(const std::exception_ptr& error);
    [[nodiscard]] static LauncherExecutionOutcome failed(std::string message);
    // An extension runtime's answer, taken over part for part; never a failure.
    [[nodiscard]] static LauncherExecutionOutcome fromExtensionRuntimeResult(const ExtensionRuntimeResult& result);
};

} // namespace kestrovane
