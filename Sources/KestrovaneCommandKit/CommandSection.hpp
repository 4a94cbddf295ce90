#pragma once

#include "KestrovaneCommandKit/CommandCategory.hpp"
#include "KestrovaneCommandKit/CommandList.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"

#include <optional>
#include <string>
#include <variant>

namespace kestrovane {

// What kind of group a section is. Equatable only.
struct CommandSectionRole {
    struct Category {
        CommandCategory category;
        bool operator==(const Category&) const = default;
    };
    struct Results {
        bool operator==(const Results&) const = default;
    };
    struct Files {
        bool operator==(const Files&) const = default;
    };
    struct Scope {
        bool operator==(const Scope&) const = default;
    };

    // The cases in declaration order.
    using Value = std::variant<Category, Results, Files, Scope>;

    Value value;

    template <typename Case>
    requires std::is_constructible_v<Value, Case&&> &&
        (!std::is_same_v<std::decay_t<Case>, CommandSectionRole>)CommandSectionRole(Case&& role)
        : value(std::forward<Case>(role)) {}

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const CommandSectionRole&) const = default;
};

// One titled group of a result list, identified by `id`; not equatable.
struct CommandSection {
    std::string id{};
    std::string title{}; // may be empty
    std::optional<std::string> subtitle{};
    CommandSectionRole role;
    CommandList commands{}; // in display order

    // The four kinds of section the result lists are drawn in.
    // One category of the empty query: id the category's key, its title.
    [[nodiscard]] static CommandSection category(CommandCategory category, CommandList commands);
    // The merged results of a query: "root:results", "Results".
    [[nodiscard]] static CommandSection results(CommandList commands);
    // The file-search results: "root:files", "Files".
    [[nodiscard]] static CommandSection files(CommandList commands);
    // A group of a command scope: "scope:" + title, or "scope:main" when untitled.
    [[nodiscard]] static CommandSection scope(std::string title, std::optional<std::string> subtitle,
                                              CommandList commands);
};

} // namespace kestrovane
