/*
 * Builds the kinds of section, pairing each role with its id and title. The lists are taken by
 * value and moved in, and the commands keep the order the caller gave them.
 */
#include "KestrovaneCommandKit/CommandSection.hpp"

namespace kestrovane {

CommandSection CommandSection::category(CommandCategory category, CommandList commands) {
    return {std::string(kestrovane::name(category)), std::string(kestrovane::title(category)), std::nullopt,
            CommandSectionRole::Category{category}, std::move(commands)};
}

CommandSection CommandSection::results(CommandList commands) {
    return {"root:results", "Results", std::nullopt, CommandSectionRole::Results{}, std::move(commands)};
}

CommandSection CommandSection::files(CommandList commands) {
    return {"root:files", "Files", std::nullopt, CommandSectionRole::Files{}, std::move(commands)};
}

CommandSection CommandSection::scope(std::string title, std::optional<std::string> subtitle, CommandList commands) {
    // The id has to be built before the next line moves the title away. A title "Today" gives
    // "scope:Today".
    auto id = title.empty() ? std::string("scope:main") : "scope:" + title;
    return {std::move(id), std::move(title), std::move(subtitle), CommandSectionRole::Scope{}, std::move(commands)};
}

} // namespace kestrovane
