#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The line-delimited JSON a native extension speaks: one object per line on its
// standard input (requests) and output (answers). Free of Qt and of any process.
namespace kestrovane {

namespace ExtensionMethod {
inline constexpr const char* listCommands = "commands.list";
inline constexpr const char* listActions = "actions.list";
inline constexpr const char* run = "command.run";
} // namespace ExtensionMethod

// {"id", "method", "params"} without insignificant white space, and the newline.
[[nodiscard]] std::string encodeExtensionRequestLine(const std::string& id, const std::string& method,
                                                     const nlohmann::json& params);

[[nodiscard]] nlohmann::json extensionActionListParams(const std::string& commandID);
// "actionID" is left out for the command's own run.
[[nodiscard]] nlohmann::json extensionRunParams(const std::string& commandID,
                                                const std::optional<std::string>& actionID);

// The text "id" of an answer line; none for anything else, which is ignored.
[[nodiscard]] std::optional<std::string> decodeExtensionResponseID(std::string_view line) noexcept;

// The "result" object of the answer to `method`. Throws the extension's
// ExtensionProtocolError when "error" is given, ExtensionServiceError
// (missingResult) when neither is, and JsonDecodingError for a malformed answer.
[[nodiscard]] nlohmann::json decodeExtensionResponseResult(std::string_view line, const std::string& method);

struct ExtensionRuntimeCommand {
    std::string id{};
    std::string title{};
    std::optional<std::string> subtitle{};
    std::optional<std::vector<std::string>> keywords{};
    std::optional<std::string> icon{};
    std::optional<std::string> accessoryText{};
    std::optional<std::int64_t> priority{};
    std::optional<bool> dismissesLauncher{};
};

struct ExtensionRuntimeAction {
    std::string id{};
    std::string title{};
    std::optional<std::string> subtitle{};
    std::optional<std::string> icon{};
    std::optional<std::string> shortcut{};
    std::optional<bool> dismissesLauncher{};
};

// The results of the three methods; each throws JsonDecodingError when the
// result does not have its shape (absent and null optional keys alike are not given).
[[nodiscard]] std::vector<ExtensionRuntimeCommand> decodeExtensionCommandList(const nlohmann::json& result);
[[nodiscard]] std::vector<ExtensionRuntimeAction> decodeExtensionActionList(const nlohmann::json& result);
[[nodiscard]] std::optional<std::string> decodeExtensionRunMessage(const nlohmann::json& result);

} // namespace kestrovane
