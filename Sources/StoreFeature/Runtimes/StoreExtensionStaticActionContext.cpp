/*
 * Turns an import's record into what a static action needs in order to be listed and run. The
 * lookup finds the command and gathers its preferences, and the context builder flattens action,
 * argument and preference into string entries that travel with the request. The title and input
 * questions are later answered from that request alone, without loading the record again. Key
 * names and the option line format are thus a contract with the code that resolves input, and both
 * sides must change together.
 */
#include "StoreFeature/Runtimes/StoreExtensionStaticActionContext.hpp"

#include "StoreFeature/Import/RaycastExtensionImportService.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace kestrovane::StoreExtensionStaticActionContext {
namespace {

// One kind's wording: the plain title is used when the run needs no input, the input title when it
// does.
struct KindRow {
    std::string_view kind;
    std::string_view plainTitle;
    std::string_view inputTitle;
    std::string_view symbol;
};

// The size must match the rows. With a larger size the spare rows would have an empty kind, and an
// empty kind would then find blank titles instead of the fallback row.
constexpr std::array<KindRow, 15> kindRows = {{
    {"open-url", "Open URL", "Enter URL and Open", "arrow.up.right.square"},
    {"open-target", "Open", "Enter Path and Open", "arrow.up.right.square"},
    {"copy-text", "Copy Text", "Enter Text and Copy", "doc.on.doc"},
    {"paste-text", "Paste Text", "Enter Text and Paste", "doc.on.clipboard"},
    {"show-message", "Show Message", "Enter Message and Show", "text.bubble"},
    {"show-in-finder", "Show in File Manager", "Enter Path and Reveal", "folder"},
    {"trash-item", "Move to Trash", "Enter Path and Trash", "trash"},
    {"random-choice", "Run Random Choice", "Run Random Choice", "dice"},
    {"local-storage-set", "Save Value", "Enter Value and Save", "externaldrive"},
    {"local-storage-remove", "Remove Value", "Enter Argument and Run", "externaldrive"},
    {"local-storage-clear", "Clear Storage", "Enter Argument and Run", "externaldrive"},
    {"local-storage-copy-text", "Copy Stored Value", "Enter Argument and Run", "externaldrive"},
    {"local-storage-paste-text", "Paste Stored Value", "Enter Argument and Run", "externaldrive"},
    {"local-storage-show-message", "Show Stored Value", "Enter Argument and Run", "externaldrive"},
    {"local-storage-open", "Open Stored Value", "Enter Argument and Run", "externaldrive"},
}};
// Used for a kind the table does not list, so titles and symbols are there for unknown kinds too.
constexpr KindRow otherKind = {"", "Run", "Enter Argument and Run", "bolt.fill"};

// The reference is to one of the constants above, so it stays valid after the call.
const KindRow& row(const std::string& kind) {
    const auto found = std::ranges::find(kindRows, std::string_view(kind), &KindRow::kind);
    return found == kindRows.end() ? otherKind : *found;
}

std::string optionLines(const std::vector<StoreExtensionArgumentOption>& options) {
    std::string lines;
    for (const auto& option : options) {
        // Every option adds at least its tab, so text here means an earlier option was written.
        // Two options give "Red<TAB>r", a newline, then "Blue<TAB>b", with no newline at the end.
        if (!lines.empty()) {
            lines += '\n';
        }
        lines += option.title + '\t' + option.value;
    }
    return lines;
}

struct InputEntries {
    std::string title;
    std::string type;
    bool required;
    std::string placeholder;
    std::string options;
};

// Writes the prefixed keys and their "input…" copies.
void writeInput(std::map<std::string, std::string>& context, const std::string& prefix, const InputEntries& input) {
    const std::pair<const char*, std::string> entries[] = {
        {"Title", input.title},
        {"Type", input.type},
        {"Required", input.required ? "true" : "false"},
        {"Placeholder", input.placeholder},
        {"Options", input.options},
    };
    // For the prefix "argument" the title goes to both "argumentTitle" and "inputTitle". The
    // prompt reads the "input" keys first, so a later call for another prefix decides what the
    // prompt shows.
    for (const auto& [suffix, value] : entries) {
        context[prefix + suffix] = value;
        context[std::string("input") + suffix] = value;
    }
}

bool contextHas(const ExtensionRuntimeRequest& request, const char* key) {
    return request.context.contains(key);
}

} // namespace

std::optional<StaticActionContext> lookup(const RaycastExtensionImportService& importService,
                                          const StoreExtensionCommandRequest& request) {
    auto summary = importService.loadImportedSummary(request.importID);
    if (!summary) {
        return std::nullopt;
    }
    const auto command = std::ranges::find(summary->commands, request.commandID, &StoreExtensionCommand::name);
    // A command without a native runtime qualifies, and so does one whose runtime is this one; a
    // different runtime's claim rules it out.
    if (command == summary->commands.end() || !command->analysis.staticAction ||
        (command->nativeRuntime && command->nativeRuntime->runtimeID != runtimeID)) {
        return std::nullopt;
    }
    auto preferences = command->preferences;
    for (const auto& preference : summary->preferences) {
        // A preference of the command hides the extension's one of the same name. With "unit" in
        // the command and "unit" and "theme" in the extension, the result is the command's "unit",
        // then "theme".
        if (std::ranges::find(command->preferences, preference.name, &StoreExtensionPreference::name) ==
            command->preferences.end()) {
            preferences.push_back(preference);
        }
    }
    // The action and the command are copied out while the summary is still whole, because the
    // iterator points into it and it is moved just below. The result owns all its parts.
    auto action = *command->analysis.staticAction;
    auto found = *command;
    return StaticActionContext{.summary = std::move(*summary),
                               .command = std::move(found),
                               .preferences = std::move(preferences),
                               .action = std::move(action)};
}

std::map<std::string, std::string> runtimeContext(const std::string& importID, const std::string& commandID,
                                                  const StoreExtensionStaticAction& action,
                                                  const StoreExtensionArgument* argument,
                                                  const StoreExtensionPreference* preference) {
    // "target" doubles as the input of last resort, when an action names neither an argument nor a
    // preference.
    std::map<std::string, std::string> context = {
        {"importID", importID},
        {"commandID", commandID},
        {"target", action.target},
        {"summary", action.summary},
    };
    // The name alone decides that these keys exist. If the command declares no such argument, the
    // name serves as title, the type is "textfield", and the input is optional with no placeholder
    // or options. A declared argument without a placeholder shows its description instead.
    if (action.argumentName) {
        context["argumentName"] = *action.argumentName;
        writeInput(context, "argument",
                   {.title = argument ? argument->title : *action.argumentName,
                    .type = argument ? argument->type : "textfield",
                    .required = argument && argument->required,
                    .placeholder = argument ? argument->placeholder.value_or(argument->description.value_or("")) : "",
                    .options = argument ? optionLines(argument->options) : ""});
    }
    // Runs after the argument's block, so when an action names both, the shared "input" entries
    // are the preference's.
    if (action.preferenceName) {
        context["preferenceName"] = *action.preferenceName;
        writeInput(
            context, "preference",
            {.title = preference ? preference->displayTitle() : *action.preferenceName,
             .type = preference ? preference->type : "textfield",
             .required = preference && preference->required,
             .placeholder = preference ? preference->placeholder.value_or(preference->description.value_or("")) : "",
             .options = preference
                            ? optionLines(preference->options.value_or(std::vector<StoreExtensionArgumentOption>{}))
                            : ""});
    }
    // Without a title no confirmation key is written, and the resolver takes the missing title as
    // consent.
    if (action.confirmationTitle) {
        context["confirmationTitle"] = *action.confirmationTitle;
        context["confirmationMessage"] = action.confirmationMessage.value_or("");
        context["confirmationPrimaryActionTitle"] = action.confirmationPrimaryActionTitle.value_or("Continue");
    }
    return context;
}

std::string plainActionTitle(const std::string& kind) {
    return std::string(row(kind).plainTitle);
}

std::string symbolName(const std::string& kind) {
    return std::string(row(kind).symbol);
}

// Tests that a key exists, not that it has text. A random choice is left out because its
// preference selects the output instead of supplying an input, so it must not lead to a prompt.
bool requiresInput(const ExtensionRuntimeRequest& request) {
    return request.itemKind != "random-choice" &&
           (contextHas(request, "argumentName") || contextHas(request, "preferenceName"));
}

// An "open-url" request with an "argumentName" reads "Enter URL and Open"; without one it reads
// "Open URL".
std::string actionTitle(const ExtensionRuntimeRequest& request) {
    return std::string(requiresInput(request) ? row(request.itemKind).inputTitle : row(request.itemKind).plainTitle);
}

} // namespace kestrovane::StoreExtensionStaticActionContext
