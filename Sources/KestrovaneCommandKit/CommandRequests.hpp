#pragma once

#include "KestrovaneShared/Processes/ProcessLaunch.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kestrovane {

// A shell command line run in a terminal window.
struct TerminalLaunch {
    std::string command{};
    std::optional<std::string> workingDirectory{};

    bool operator==(const TerminalLaunch&) const = default;
};

// An address to open; parsed only when run. With an application id whose
// application is installed, that application opens it, else the default handler.
struct URLLaunch {
    std::string url{};
    std::optional<std::string> applicationBundleIdentifier{};

    bool operator==(const URLLaunch&) const = default;
};

// A command of a native executable extension; without an action id, the command itself.
struct ExtensionCommandRequest {
    std::string extensionID{};
    std::string commandID{};
    std::optional<std::string> actionID{};

    bool operator==(const ExtensionCommandRequest&) const = default;
};

// A command of an imported store extension.
struct StoreExtensionCommandRequest {
    std::string importID{};
    std::string commandID{};
    std::string reportPath{}; // the import's native-port report
    std::optional<std::string> sourceURL{};
    std::optional<std::string> query{};
    std::map<std::string, std::string> context{};

    bool operator==(const StoreExtensionCommandRequest&) const = default;
};

// An item action performed by the extension runtime named by `runtimeID`.
struct ExtensionRuntimeRequest {
    std::string runtimeID{};
    std::string itemKind{};
    std::string itemID{};
    std::string displayName{};
    std::string action{};
    std::map<std::string, std::string> context{};

    bool operator==(const ExtensionRuntimeRequest&) const = default;
};

struct ExtensionImportRequest {
    // Where the extension comes from: the text the user gave, or the pasteboard's
    // text read when the import runs.
    struct Input {
        std::string text{};
        bool operator==(const Input&) const = default;
    };
    struct Clipboard {
        bool operator==(const Clipboard&) const = default;
    };
    using Source = std::variant<Input, Clipboard>;

    enum class Purpose {
        userImport,
        catalogInstall,
    };

    Source source;
    Purpose purpose = Purpose::userImport;
    std::optional<std::string> displayTitle{}; // shown while the import runs

    bool operator==(const ExtensionImportRequest&) const = default;
};

// A named intent with string arguments.
struct CommandSemanticIntent {
    std::string id{};
    std::map<std::string, std::string> arguments{};

    bool operator==(const CommandSemanticIntent&) const = default;
};

// The built-in "Confetti" command fires the confetti.
struct LauncherConfettiIntent {
    static constexpr std::string_view id = "launcher.confetti.show";
    [[nodiscard]] static CommandSemanticIntent intent() { return {std::string(id), {}}; }
};

// Built-in system commands the command runner carries out itself, with no program:
// emptying the trash, and failing with the reason this desktop cannot run one.
struct SystemCommandIntent {
    static constexpr std::string_view emptyTrashID = "system.trash.empty";
    static constexpr std::string_view unavailableID = "system.unavailable";
    static constexpr std::string_view messageArgument = "message";

    [[nodiscard]] static CommandSemanticIntent emptyTrash() { return {std::string(emptyTrashID), {}}; }
    [[nodiscard]] static CommandSemanticIntent unavailable(std::string message) {
        return {std::string(unavailableID), {{std::string(messageArgument), std::move(message)}}};
    }
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::TerminalLaunch)
KESTROVANE_DECLARE_HASH(kestrovane::URLLaunch)
KESTROVANE_DECLARE_HASH(kestrovane::ExtensionCommandRequest)
KESTROVANE_DECLARE_HASH(kestrovane::StoreExtensionCommandRequest)
KESTROVANE_DECLARE_HASH(kestrovane::ExtensionRuntimeRequest)
KESTROVANE_DECLARE_HASH(kestrovane::ExtensionImportRequest)
KESTROVANE_DECLARE_HASH(kestrovane::CommandSemanticIntent)
