#pragma once

#include "KestrovaneCommandKit/CommandAuthDocument.hpp"
#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kestrovane {

struct ExtensionRuntimeResult;

// A document or command list to show inside the launcher after a run.
struct LauncherExecutionPresentation {
    struct Detail {
        CommandDetailDocument document;
        bool operator==(const Detail&) const = default;
    };
    struct Form {
        CommandFormDocument document;
        bool operator==(const Form&) const = default;
    };
    struct Auth {
        CommandAuthDocument document;
        bool operator==(const Auth&) const = default;
    };
    struct Scope {
        std::vector<LauncherCommand> commands;
        bool operator==(const Scope&) const = default;
    };

    using Value = std::variant<Detail, Form, Auth, Scope>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, LauncherExecutionPresentation>)
            LauncherExecutionPresentation(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const LauncherExecutionPresentation&) const = default;
};

// What the launcher does after a run besides presenting.
enum class LauncherExecutionEffect {
    refreshScope,
    dismissLauncher,
    showHUD,
};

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
