/*
 * Generates the C++ source of a runtime class for an imported extension and writes it into a
 * folder. One class template holds the fixed parts, and each command adds one block to the
 * generated "commands" and one to the generated "run", in the extension's order. Values of the
 * extension must be made fit for the place they land in: escaped inside string literals, flattened
 * to one line inside comments. A new placeholder needs the same choice. No state is kept between
 * calls.
 */
#include "StoreFeature/Import/RaycastNativeRuntimeScaffoldWriter.hpp"

#include "KestrovaneShared/Files/AtomicFile.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/RaycastImportMetadataFiles.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <fmt/format.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <vector>

namespace kestrovane::RaycastNativeRuntimeScaffoldWriter {
namespace {

// Adds the quotes itself, so a template must not put its own around the result. The text say "hi"
// comes out as "say \"hi\"".
std::string literal(std::string_view value) {
    return "\"" + escaped(value) + "\"";
}

// The values are flattened after joining, so a line break inside one of them can't end the
// generated comment. An empty list still leaves a readable word there.
std::string listOrNone(const std::vector<std::string>& values, std::string_view separator) {
    return values.empty() ? "none" : commentValue(text::joined(values, separator));
}

// Decodes the first code point instead of testing a byte, so decimal digits of other scripts count
// too. Malformed UTF-8 gives a negative scalar and the answer false. The text must not be empty,
// because U8_NEXT reads the first byte without looking at the length.
bool startsWithDecimalDigit(std::string_view text) {
    std::int32_t offset = 0;
    UChar32 scalar = 0;
    U8_NEXT(text.data(), offset, static_cast<std::int32_t>(text.size()), scalar);
    return scalar >= 0 && u_isdigit(scalar);
}

// The blocks carry no line break at their end, so the separator alone puts each on its own lines.
std::string branches(const std::vector<StoreExtensionCommand>& commands,
                     std::string (*branch)(const StoreExtensionCommand&)) {
    std::vector<std::string> texts;
    for (const auto& command : commands) {
        texts.push_back(branch(command));
    }
    return text::joined(texts, "\n");
}

} // namespace

std::string escaped(std::string_view value) {
    // Backslashes go first. If quotes went first, the backslash added before a quote would itself
    // be doubled, and the bare quote behind it would end the generated literal early.
    auto result = text::replacingAll(value, "\\", "\\\\");
    result = text::replacingAll(result, "\"", "\\\"");
    // An ordinary string literal can't span lines, so a real line break becomes the two characters
    // of its escape.
    result = text::replacingAll(result, "\n", "\\n");
    return text::replacingAll(result, "\r", "\\r");
}

// A line break would end a "//" comment and leave the rest of the value to be compiled as code.
// Each byte is replaced on its own, so "\r\n" becomes two spaces.
std::string commentValue(std::string_view value) {
    std::string result(value);
    std::replace_if(
        result.begin(), result.end(), [](char byte) { return byte == '\n' || byte == '\r'; }, ' ');
    return result;
}

std::string typeNamePrefix(std::string_view packageName) {
    std::string prefix;
    for (const auto& word : text::splitIntoWords(packageName)) {
        // Cutting by grapheme keeps a first letter of several bytes whole. Only that letter
        // changes, so "myAPI" becomes "MyAPI". Taking the front relies on no word being empty.
        const auto first = text::graphemes(word).front();
        prefix += text::uppercased(first) + word.substr(first.size());
    }
    if (prefix.empty()) {
        return "GeneratedRaycast";
    }
    // A C++ identifier can't begin with a digit, so "2048" becomes "Raycast2048".
    return startsWithDecimalDigit(prefix) ? "Raycast" + prefix : prefix;
}

// A required "query" of type "text" reads "query (text, required)". Names are not flattened here;
// commandsBranch does that before the summary goes into a comment.
std::string argumentSummary(const StoreExtensionCommand& command) {
    if (!command.arguments || command.arguments->empty()) {
        return "none";
    }
    std::vector<std::string> arguments;
    for (const auto& argument : *command.arguments) {
        arguments.push_back(
            fmt::format("{} ({}, {})", argument.name, argument.type, argument.required ? "required" : "optional"));
    }
    return text::joined(arguments, ", ");
}

// The words are tried in the order listed and the first one found wins, so a surface naming both
// "form" and "detail" gets the form symbol. The mode counts only when none of them is found. The
// results are fixed names without quotes or backslashes, which is why the templates insert them
// unescaped.
std::string surfaceSymbolName(const StoreExtensionCommand& command) {
    const auto surface = text::lowercased(command.analysis.nativeSurface);
    for (const auto& [word, symbol] :
         {std::pair{"form", "rectangle.and.pencil.and.ellipsis"}, std::pair{"grid", "square.grid.2x2"},
          std::pair{"detail", "doc.text"}, std::pair{"menu", "menubar.rectangle"}}) {
        if (text::contains(surface, word)) {
            return symbol;
        }
    }
    return command.mode == "no-view" ? "bolt.fill" : "list.bullet.rectangle";
}

// The command's name ties the two generated methods together: it is stored as the item kind of the
// open request, and the block from runBranch compares that field with the same literal. Change
// both sides together, or opening the placeholder no longer reaches its block.
std::string commandsBranch(const StoreExtensionCommand& command) {
    // In the template fmt turns a doubled brace into a single one, so three in a row are a literal
    // brace followed by a placeholder. The search metadata for "find" titled "Find" therefore
    // comes out as {"find", "Find"}.
    return fmt::format(R"(        if (request.commandID == {name}) {{
            // Raycast mode: {mode}
            // Native surface: {surface}
            // Arguments: {arguments}
            // Required adapters: {adapters}
            // Blockers: {blockers}
            LauncherCommandIcon icon{{.systemImage = "{symbol}"}};
            LauncherCommandAccessory accessory{{.text = "Generated"}};
            ExtensionRuntimeRequest open{{.runtimeID = runtimeID,
                                         .itemKind = {name},
                                         .itemID = "placeholder",
                                         .displayName = {title},
                                         .action = "open"}};
            completion(std::optional<Commands>(Commands{{LauncherCommand(
                LauncherCommandIdentity(runtimeID + ":" + {name} + ":placeholder", CommandCategory::extensions),
                LauncherCommandPresentation{{.title = {title}, .subtitle = {description}, .icon = icon,
                                            .accessory = accessory}},
                LauncherCommandContent{{}}, std::nullopt,
                LauncherCommandSearchMetadata({{{name}, {title}}}, 0),
                LauncherCommandExecution{{.action = CommandAction(open),
                                         .dismissesLauncher = false}})}}));
            return;
        }})",
                       fmt::arg("name", literal(command.name)), fmt::arg("mode", commentValue(command.mode)),
                       fmt::arg("surface", commentValue(command.analysis.nativeSurface)),
                       fmt::arg("arguments", commentValue(argumentSummary(command))),
                       fmt::arg("adapters", listOrNone(command.analysis.requiredAdapters, ", ")),
                       fmt::arg("blockers", listOrNone(command.analysis.blockers, " | ")),
                       fmt::arg("symbol", surfaceSymbolName(command)), fmt::arg("title", literal(command.title)),
                       fmt::arg("description", literal(command.description)));
}

// The title is passed in two forms: with quotes where it is a whole literal, and only escaped
// where it continues a message whose quotes are already in the template. The block ends in a
// return, so the "Unsupported native action" completion after the blocks runs only when no command
// matched.
std::string runBranch(const StoreExtensionCommand& command) {
    return fmt::format(R"(        if (request.itemKind == {name}) {{
            CommandDetailDocument detail{{
                .title = {title},
                .subtitle = "Generated native runtime scaffold",
                .text = "Implement this command natively in C++, with Qt Quick views and Qt services. Do not run the Raycast React bundle or a WebView.",
                .systemImage = "{symbol}"}};
            completion(std::optional(ExtensionRuntimeResult{{
                .message = "TODO: implement native {escapedTitle}",
                .presentation = ExtensionRuntimePresentation::Detail{{std::move(detail)}}}}));
            return;
        }})",
                       fmt::arg("name", literal(command.name)), fmt::arg("title", literal(command.title)),
                       fmt::arg("escapedTitle", escaped(command.title)),
                       fmt::arg("symbol", surfaceSymbolName(command)));
}

std::string text(const StoreInstalledExtension& extension) {
    std::vector<std::string> commandIDs;
    for (const auto& command : extension.commands) {
        // Each name is quoted before joining, so the list fits straight into the braces of the
        // generated set, as in {"find", "add"}.
        commandIDs.push_back(literal(command.name));
    }
    // Two identifiers are generated and must not be mixed up. For the extension "x",
    // canOpenNativeView compares the import with "x", while actions and run compare the runtime
    // with "x-native".
    return fmt::format(
        R"(#include "StoreFeature/Runtimes/ExtensionRuntime.hpp"

// Generated by Kestrovane from Raycast import `{id}`.
// Replace the TODO branches with native C++/Qt implementations: C++ for data and actions, Qt Quick for views.
namespace kestrovane {{

class {type} final : public ExtensionRuntime {{
    const std::string runtimeID = {runtimeID};
    const std::string packageName = {packageName};
    const std::set<std::string> supportedCommandIDs = {{{commandIDs}}};

public:
    std::optional<ExtensionRuntimeCoverage> coverage(const std::string& package,
                                                     const std::set<std::string>& commandNames) const override {{
        std::vector<std::string> covered;
        for (const auto& name : commandNames) {{
            if (supportedCommandIDs.contains(name)) {{
                covered.push_back(name);
            }}
        }}
        if (package != packageName || covered.empty()) {{
            return std::nullopt;
        }}
        return ExtensionRuntimeCoverage{{
            .id = runtimeID,
            .name = {runtimeName},
            .supportedCommandIDs = covered,
            .summary = "Kestrovane has a generated native runtime scaffold for this Raycast import.",
            .runtimeSummary =
                "Generated scaffold is present. Fill in native data loading and actions, then register this runtime."}};
    }}

    bool canOpenNativeView(const StoreExtensionCommandRequest& request) const override {{
        return request.importID == {importID} && supportedCommandIDs.contains(request.commandID);
    }}

    void commands(const StoreExtensionCommandRequest& request,
                  StoreCompletion<std::optional<Commands>> completion) const override {{
        if (!canOpenNativeView(request)) {{
            completion(std::optional<Commands>());
            return;
        }}
{commandsBranches}
        completion(std::optional<Commands>());
    }}

    std::vector<LauncherAction> actions(const LauncherCommand& command) const override {{
        const auto* request = command.execution().action.as<ExtensionRuntimeRequest>();
        if (request == nullptr || request->runtimeID != runtimeID) {{
            return {{}};
        }}
        return {{LauncherAction::symbol(runtimeID + ":" + request->itemKind + ":" + request->itemID + ":open", "Open",
                                       request->displayName, "return", LauncherKeyboardShortcut::parse("Return"),
                                       command.execution().action, false)}};
    }}

    void run(const ExtensionRuntimeRequest& request,
             StoreCompletion<std::optional<ExtensionRuntimeResult>> completion) const override {{
        if (request.runtimeID != runtimeID) {{
            completion(std::optional<ExtensionRuntimeResult>());
            return;
        }}
{runBranches}
        completion(std::optional(ExtensionRuntimeResult{{.message = "Unsupported native action: " + request.action}}));
    }}
}};

}} // namespace kestrovane)",
        fmt::arg("id", commentValue(extension.id)),
        fmt::arg("type", typeNamePrefix(extension.packageName) + "NativeRuntime"),
        fmt::arg("runtimeID", literal(extension.id + "-native")),
        fmt::arg("packageName", literal(extension.packageName)), fmt::arg("commandIDs", text::joined(commandIDs, ", ")),
        fmt::arg("runtimeName", literal(extension.title + " Native Runtime")),
        fmt::arg("importID", literal(extension.id)),
        fmt::arg("commandsBranches", branches(extension.commands, &commandsBranch)),
        fmt::arg("runBranches", branches(extension.commands, &runBranch)));
}

// The whole source is built before the file call starts, so a failure while formatting leaves the
// folder untouched.
void write(const StoreInstalledExtension& extension, const std::filesystem::path& folder) {
    writeFileAtomically(folder / nativeRuntimeScaffoldFileName, text(extension));
}

} // namespace kestrovane::RaycastNativeRuntimeScaffoldWriter
