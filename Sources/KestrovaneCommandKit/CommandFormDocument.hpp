#pragma once

#include "KestrovaneCommandKit/CommandAction.hpp"
#include "KestrovaneCommandKit/EnumNames.hpp"
#include "KestrovaneCommandKit/LauncherAction.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

enum class CommandFormFieldKind {
    text,
    secureText,
    textArea,
    dropdown,
    checkbox,
    date,
    dateTime,
    tags,
    files,
    // Drawn text between the fields, and a rule; neither takes a value.
    description,
    separator,
};

template <> struct EnumCases<CommandFormFieldKind> {
    static constexpr std::array all = {
        CommandFormFieldKind::text,        CommandFormFieldKind::secureText, CommandFormFieldKind::textArea,
        CommandFormFieldKind::dropdown,    CommandFormFieldKind::checkbox,   CommandFormFieldKind::date,
        CommandFormFieldKind::dateTime,    CommandFormFieldKind::tags,       CommandFormFieldKind::files,
        CommandFormFieldKind::description, CommandFormFieldKind::separator,
    };
};

[[nodiscard]] std::string_view name(CommandFormFieldKind kind);

// A choice of a field that chooses among options; identified by `value`.
struct CommandFormOption {
    std::string title{};
    std::string value{}; // what the field takes when chosen
    std::optional<std::string> systemImage{};

    bool operator==(const CommandFormOption&) const = default;
};

// Identified by `id`, also the key of its value in the form's values.
struct CommandFormField {
    std::string id{};
    std::string title{};
    CommandFormFieldKind kind = CommandFormFieldKind::text;
    std::string placeholder{};
    std::optional<std::string> defaultValue{};
    std::vector<CommandFormOption> options{};
    std::optional<std::string> error{};
    // A hint about the field, shown beside it.
    std::optional<std::string> info{};

    bool operator==(const CommandFormField&) const = default;
};

// A form of typed fields with a submit action; identified by `id`.
struct CommandFormDocument {
    std::string id{};
    std::string title{};
    std::string description{};
    std::vector<CommandFormField> fields{}; // in display order
    std::string submitTitle{};
    std::string systemImage{};
    CommandAction submitAction;
    std::optional<CommandAction> changeAction{}; // run when a value changes; none when the form does not react
    // Every action the form offers, in order; the first is the one `submitAction` runs.
    // Empty for a form whose only action is its submission.
    std::vector<LauncherAction> actions{};
    bool isLoading = false; // the extension is still producing the form's content

    bool operator==(const CommandFormDocument&) const = default;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::CommandFormOption)
KESTROVANE_DECLARE_HASH(kestrovane::CommandFormField)
KESTROVANE_DECLARE_HASH(kestrovane::CommandFormDocument)
