#pragma once

#include "KestrovaneShared/Text/Hashing.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace kestrovane {

// An argument typed beside the query for the selected command. Its id joins the
// command's id and the argument's name, so arguments of different commands
// never share an identity.
struct LauncherInlineArgument {
    std::string id; // commandID + ":" + argumentID
    std::string commandID;
    std::string argumentID;
    std::string title;
    std::string placeholder;
    std::optional<std::string> defaultValue;
    bool required = false;
    bool compact = false; // drawn in its compact form

    LauncherInlineArgument(std::string commandID, std::string argumentID, std::string title, std::string placeholder,
                           std::optional<std::string> defaultValue, bool required, bool compact);

    bool operator==(const LauncherInlineArgument&) const = default;
};

// Whether `value` leaves `argument` without what it requires: a required argument
// with nothing in it but spaces and line breaks. Its command cannot run so.
[[nodiscard]] bool isMissingRequiredValue(const LauncherInlineArgument& argument, std::string_view value);

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::LauncherInlineArgument)
