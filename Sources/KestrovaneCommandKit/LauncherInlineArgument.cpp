/*
 * Builds the identity of an inline argument and checks whether a typed value satisfies it.
 */
#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"

#include "KestrovaneShared/Text/Text.hpp"

namespace kestrovane {

// The id is joined before either part is moved; this holds because id is declared first. "app:x"
// and "query" give "app:x:query".
LauncherInlineArgument::LauncherInlineArgument(std::string commandID, std::string argumentID, std::string title,
                                               std::string placeholder, std::optional<std::string> defaultValue,
                                               bool required, bool compact)
    : id(commandID + ":" + argumentID), commandID(std::move(commandID)), argumentID(std::move(argumentID)),
      title(std::move(title)), placeholder(std::move(placeholder)), defaultValue(std::move(defaultValue)),
      required(required), compact(compact) {}

// Only the typed value counts: a default value is not consulted, so a required argument with a
// default still reports a blank value as missing.
bool isMissingRequiredValue(const LauncherInlineArgument& argument, std::string_view value) {
    return argument.required && text::trimmed(value).empty();
}

} // namespace kestrovane

std::size_t std::hash<kestrovane::LauncherInlineArgument>::operator()(
    const kestrovane::LauncherInlineArgument& value) const noexcept {
    return kestrovane::hashing::of(value.id, value.commandID, value.argumentID, value.title, value.placeholder,
                                   value.defaultValue, value.required, value.compact);
}
