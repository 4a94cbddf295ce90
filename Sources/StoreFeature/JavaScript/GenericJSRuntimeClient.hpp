#pragma once

#include "KestrovaneShared/Async/AsyncResult.hpp"
#include "KestrovaneShared/Callables/OnceCallable.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeConfiguration.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimePolicy.hpp"
#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// The one door through which imported commands run as JavaScript: each command's
// compiled script runs in a Node session of one shared pool. Every callback may
// be called from any thread; completions run on the main thread.
struct GenericJSRuntimeClient {
    using Completion = OnceCallable<void(AsyncResult<GenericJSSnapshot>)>;

    // Whether the command's script exists in the import folder.
    std::function<bool(const std::filesystem::path& importFolder, const std::string& commandName)> isPrepared;
    std::function<void(const std::string& importID, const std::string& commandName,
                       const std::filesystem::path& importFolder, const GenericJSRuntimeConfiguration& configuration,
                       Completion completion)>
        render;
    std::function<void(const std::string& importID, const std::string& commandName,
                       const std::optional<std::string>& actionID, Completion completion)>
        snapshot;
    std::function<void(const std::string& importID, const std::string& commandName, const std::string& actionID,
                       const std::map<std::string, std::string>& values, Completion completion)>
        invoke;
    // Starts the command again, in a new session, as it was last rendered; fails
    // with "JavaScript runtime session is not active." when it has not been
    // rendered since it was last cancelled.
    std::function<void(const std::string& importID, const std::string& commandName, Completion completion)> restart;
    // Ends the command's session; it cannot be restarted until rendered again.
    std::function<void(const std::string& importID, const std::string& commandName)> cancel;
    // While held, the command's session does not end for being idle.
    std::function<void(const std::string& importID, const std::string& commandName, bool held)> hold;
    GenericJSRuntimePolicy policy{};

    // The script's file name for a command: letters, marks, digits, "-" and "_"
    // kept, every other character one "-", "-" trimmed from both ends, "command"
    // when nothing is left. The import names the scripts it builds the same way.
    [[nodiscard]] static std::string artifactFileName(std::string_view commandName);
    // "<import folder>/runtime/build/<file name>.js"
    [[nodiscard]] static std::filesystem::path artifactPath(const std::filesystem::path& importFolder,
                                                            std::string_view commandName);
    // "<import id>::<command name>"
    [[nodiscard]] static std::string sessionKey(std::string_view importID, std::string_view commandName);
};

} // namespace kestrovane
