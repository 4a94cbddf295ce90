#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandExecutionFeedback.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "LauncherFeature/Search/LauncherHUDFeedback.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kestrovane {

// One step of presenting an outcome or a scope event. Outcomes never touch the
// sessions: they become an ordered list of these, applied on the main thread.
struct LauncherPresentationDirective {
    struct SetQuery {
        std::string text;
        bool operator==(const SetQuery&) const = default;
    };
    struct SyncSelection {
        bool preferFirst = false;
        bool operator==(const SyncSelection&) const = default;
    };
    // Shows a finished import: its commands as a scope, then its result page.
    struct ShowImportResult {
        StoreInstalledExtension extension;
        CommandDetailDocument detail;
        std::optional<LauncherCommand> context; // none: the extension's own context command
        bool operator==(const ShowImportResult&) const = default;
    };
    struct FeedbackRunning {
        std::string id;
        std::string title;
        bool operator==(const FeedbackRunning&) const = default;
    };
    struct FeedbackFinished {
        std::string id;
        CommandExecutionFeedback::Phase phase = CommandExecutionFeedback::Phase::success;
        std::string title;
        bool operator==(const FeedbackFinished&) const = default;
    };
    struct ReplaceScope {
        std::string title;
        std::vector<LauncherCommand> commands;
        std::optional<CommandAction> refreshAction;
        std::optional<LauncherCommand> context;
        // None: push exactly when a scope is open.
        std::optional<bool> pushesCurrentScope;
        bool operator==(const ReplaceScope&) const = default;
    };
    struct ShowHUD {
        LauncherHUDFeedback feedback;
        bool operator==(const ShowHUD&) const = default;
    };
    struct CloseActions {
        bool operator==(const CloseActions&) const = default;
    };
    struct ClearFileSearch {
        bool operator==(const ClearFileSearch&) const = default;
    };
    struct ReloadImportedCommands {
        bool operator==(const ReloadImportedCommands&) const = default;
    };
    struct FeedbackCleared {
        // Only the run with this id, if it is still shown; none: whatever is shown.
        std::optional<std::string> id{};
        bool operator==(const FeedbackCleared&) const = default;
    };
    struct FinishScopeLoading {
        bool operator==(const FinishScopeLoading&) const = default;
    };
    struct RefreshScope {
        bool operator==(const RefreshScope&) const = default;
    };
    struct Dismiss {
        bool operator==(const Dismiss&) const = default;
    };

    using Value = std::variant<SetQuery, SyncSelection, ShowImportResult, FeedbackRunning, FeedbackFinished,
                               ReplaceScope, ShowHUD, CloseActions, ClearFileSearch, ReloadImportedCommands,
                               FeedbackCleared, FinishScopeLoading, RefreshScope, Dismiss>;
    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, LauncherPresentationDirective>)
            LauncherPresentationDirective(Case&& payload)
        : value(std::forward<Case>(payload)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const LauncherPresentationDirective&) const = default;
};

using LauncherPresentationDirectives = std::vector<LauncherPresentationDirective>;

} // namespace kestrovane
