/*
 * Derives the names that belong to an import's command: its script's file name and path, and the
 * key of its session.
 */
#include "StoreFeature/JavaScript/GenericJSRuntimeClient.hpp"

#include "StoreFeature/StoreImportID.hpp"

#include <unicode/utf8.h>

namespace kestrovane {

std::string GenericJSRuntimeClient::artifactFileName(std::string_view commandName) {
    std::string name;
    const auto length = static_cast<std::int32_t>(commandName.size());
    for (std::int32_t offset = 0; offset < length;) {
        const auto start = offset;
        UChar32 scalar = 0;
        // U8_NEXT moves `offset` past one code point and makes `scalar` negative for ill-formed
        // bytes, which then become "-" as well.
        U8_NEXT(commandName.data(), offset, length, scalar);
        if (scalar >= 0 && isImportNameCharacter(static_cast<char32_t>(scalar))) {
            name.append(commandName.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start)));
        } else {
            name.push_back('-');
        }
    }
    const auto first = name.find_first_not_of('-');
    if (first == std::string::npos) {
        return "command";
    }
    // "Search: Docs!" becomes "Search--Docs-" and then "Search--Docs": runs inside the name are
    // not merged.
    return name.substr(first, name.find_last_not_of('-') - first + 1);
}

std::filesystem::path GenericJSRuntimeClient::artifactPath(const std::filesystem::path& importFolder,
                                                           std::string_view commandName) {
    return importFolder / "runtime" / "build" / (artifactFileName(commandName) + ".js");
}

std::string GenericJSRuntimeClient::sessionKey(std::string_view importID, std::string_view commandName) {
    // Uses the command name as it is, so two names that share a file name still have different
    // keys.
    return std::string(importID) + "::" + std::string(commandName);
}

} // namespace kestrovane
