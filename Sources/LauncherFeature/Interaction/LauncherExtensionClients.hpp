#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"
#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Async/CancellationToken.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "LauncherFeature/Interaction/LauncherExecutionOutcome.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the launcher asks of installed extensions. Main thread only; completions
// run on the main executor.
namespace kestrovane {

using LauncherFieldValues = std::map<std::string, std::string>; // by argument or field id

// Inline arguments and forms of extension commands.
struct LauncherExtensionInputClient {
    // The arguments shown beside the query for the command; empty for most commands.
    std::function<std::vector<LauncherInlineArgument>(const LauncherCommand& command)> inlineArguments;
    // The action that runs the command with those values; none runs its own action.
    std::function<std::optional<CommandAction>(const LauncherCommand& command, const LauncherFieldValues& values)>
        inlineSubmission;
    std::function<LauncherFieldValues(const CommandFormDocument& form)> defaultFormValues;
    // The submission payload of a filled form; none when it cannot be encoded.
    std::function<std::optional<std::string>(const CommandFormDocument& form, const LauncherFieldValues& values)>
        encodeFormSubmission;
    // The same list with imported-extension commands replaced by their current versions.
    std::function<std::vector<LauncherCommand>(const std::vector<LauncherCommand>& commands)> reloadImportedCommands;
    using FormUpdateCompletion = OnceCallable<void(AsyncResult<std::optional<LauncherExecutionOutcome>>)>;

    // Lets the extension react to a changed value: the outcome to show (none for
    // nothing), or why it stopped.
    std::function<void(const CommandFormDocument& form, const LauncherFieldValues& values,
                       const CancellationToken& token, FormUpdateCompletion completion)>
        updateForm;

    [[nodiscard]] static LauncherExtensionInputClient inert();
};

// Extensions that ship their own executable.
struct LauncherNativeExtensionClient {
    // The message to show, if any, or why the run failed.
    using RunCompletion = OnceCallable<void(AsyncResult<std::optional<std::string>>)>;

    std::function<void(const CancellationToken& token, OnceCallable<void(std::vector<LauncherCommand>)> completion)>
        loadCommands;
    std::function<void(const LauncherCommand& command, const CancellationToken& token,
                       OnceCallable<void(std::vector<LauncherAction>)> completion)>
        actions;
    // Runs the command.
    std::function<void(const ExtensionCommandRequest& request, const CancellationToken& token,
                       RunCompletion completion)>
        run;
    std::function<void()> stopAll;

    [[nodiscard]] static LauncherNativeExtensionClient inert();
};

} // namespace kestrovane
