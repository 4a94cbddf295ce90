#pragma once

#include "KestrovaneCommandKit/CommandAuthDocument.hpp"
#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kestrovane {

// What a runtime asks the launcher panel to show.
struct ExtensionRuntimePresentation {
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
    // These commands as a drill-down scope; an empty list is still a scope.
    struct Scope {
        std::vector<LauncherCommand> commands;
        bool operator==(const Scope&) const = default;
    };

    using Value = std::variant<Detail, Form, Auth, Scope>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, ExtensionRuntimePresentation>)ExtensionRuntimePresentation(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    // A detail or form the extension is still producing.
    [[nodiscard]] bool isLoading() const;

    bool operator==(const ExtensionRuntimePresentation&) const = default;
};

// What the launcher must do besides presenting.
enum class ExtensionRuntimeEffect {
    refreshScope,
    dismissLauncher,
    showHUD,
};

// The one shape every extension runtime answers a run with, built with designated
// initializers: `{.message = "Saved", .effects = {ExtensionRuntimeEffect::showHUD}}`.
struct ExtensionRuntimeResult {
    std::optional<std::string> message = std::nullopt;
    std::optional<ExtensionRuntimePresentation> presentation = std::nullopt;
    std::set<ExtensionRuntimeEffect> effects = {};
    CommandExecutionFeedback::Phase feedbackPhase = CommandExecutionFeedback::Phase::success;
    // Another command the run hands over to once it has finished: the launcher
    // runs it as if the user had chosen it in the search.
    std::optional<LauncherCommand> launch = std::nullopt;

    [[nodiscard]] const CommandDetailDocument* detail() const;
    [[nodiscard]] const CommandFormDocument* form() const;
    [[nodiscard]] const CommandAuthDocument* auth() const;
    [[nodiscard]] const std::vector<LauncherCommand>* scope() const;

    bool operator==(const ExtensionRuntimeResult&) const = default;
};

} // namespace kestrovane
