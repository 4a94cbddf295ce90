/*
 * Produces starting values, inline argument fields and JSON submissions for extension forms and
 * imported commands. Submissions reuse the reading side: encodeSubmission fills gaps from
 * defaults, and inlineSubmission walks the list that inlineArguments returns, so both send exactly
 * the fields that were offered. Both end in jsonText. resolve is the message-style entrance to the
 * same four operations. The only state is the loader, which is called afresh for each argument
 * lookup.
 */
#include "StoreFeature/StoreExtensionFormCodec.hpp"

#include "KestrovaneShared/Async/MainThread.hpp"
#include "KestrovaneShared/Json/JsonWriter.hpp"
#include "KestrovaneShared/Text/LossyUTF8.hpp"
#include "KestrovaneShared/Text/Text.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kestrovane {
namespace {

// Short text arguments are drawn compact beside the query.
constexpr std::size_t compactTitleLimit = 7;

// Only the presence of a default is tested, so a default that is present but empty still wins over
// a dropdown's first option. A dropdown without options falls through to the empty text.
std::string startingValue(const CommandFormField& field) {
    if (field.defaultValue) {
        return *field.defaultValue;
    }
    if (field.kind == CommandFormFieldKind::dropdown && !field.options.empty()) {
        return field.options.front().value;
    }
    return field.kind == CommandFormFieldKind::checkbox ? "false" : "";
}

LauncherInlineArgument inlineArgument(const std::string& commandID, const StoreExtensionArgument& argument) {
    // The limit itself is excluded: "Amount" with 6 characters is compact, "Message" with 7 is
    // not. Counting graphemes keeps an accented letter from counting twice.
    const bool compact = argument.type == "text" && text::graphemeCount(argument.title) < compactTitleLimit;
    // The title replaces only a missing placeholder; one declared as empty text stays empty.
    return {commandID,    argument.name,     argument.title, argument.placeholder.value_or(argument.title),
            std::nullopt, argument.required, compact};
}

} // namespace

// The loader must hold a callable, because inlineArguments calls it without a test and an empty
// std::function throws std::bad_function_call.
StoreExtensionFormCodec::StoreExtensionFormCodec(LoadImportedSummary loadImportedSummary)
    : loadImportedSummary_(std::move(loadImportedSummary)) {}

StoreFormValues StoreExtensionFormCodec::defaults(const CommandFormDocument& document) const {
    assertMainThread();
    StoreFormValues values;
    for (const auto& field : document.fields) {
        values[field.id] = startingValue(field);
    }
    return values;
}

std::string StoreExtensionFormCodec::encodeSubmission(const CommandFormDocument& document,
                                                      const StoreFormValues& values) const {
    assertMainThread();
    const auto starting = defaults(document);
    StoreFormValues submitted;
    for (const auto& field : document.fields) {
        const auto given = values.find(field.id);
        // at() finds its key because defaults made an entry for each field of this same document.
        // A given empty text counts as given and is not replaced by the default.
        submitted[field.id] = given != values.end() ? given->second : starting.at(field.id);
    }
    return jsonText(submitted);
}

std::vector<LauncherInlineArgument> StoreExtensionFormCodec::inlineArguments(const LauncherCommand& command) const {
    assertMainThread();
    const auto* request = command.execution().action.as<StoreExtensionCommandRequest>();
    if (!request) {
        return {};
    }
    const auto extension = loadImportedSummary_(request->importID);
    if (!extension) {
        return {};
    }
    const auto found = std::find_if(extension->commands.begin(), extension->commands.end(),
                                    [&](const StoreExtensionCommand& each) { return each.name == request->commandID; });
    // A command missing from the record, one that declares no arguments and one with an empty list
    // all give the same empty result.
    if (found == extension->commands.end() || !found->arguments) {
        return {};
    }
    std::vector<LauncherInlineArgument> arguments;
    for (const auto& argument : *found->arguments) {
        // The field gets the launcher command's id, not request->commandID, which is unique only
        // within its extension.
        arguments.push_back(inlineArgument(command.id(), argument));
    }
    return arguments;
}

std::optional<CommandAction> StoreExtensionFormCodec::inlineSubmission(const LauncherCommand& command,
                                                                       const StoreFormValues& values) const {
    assertMainThread();
    const auto arguments = inlineArguments(command);
    if (arguments.empty()) {
        return std::nullopt;
    }
    StoreFormValues byName;
    for (const auto& argument : arguments) {
        // Moves each text from the inline argument's id to the argument's name. With "Oslo" typed
        // for "city" and nothing for "days", the submitted members are "city":"Oslo" and
        // "days":"".
        const auto typed = values.find(argument.id);
        byName[argument.argumentID] = typed != values.end() ? typed->second : "";
    }
    // The dereference needs no null test: inlineArguments returns a non-empty list only after
    // finding this request type. The copy leaves the launcher command's own context unchanged.
    auto request = *command.execution().action.as<StoreExtensionCommandRequest>();
    request.context["argumentsJSON"] = jsonText(byName);
    return CommandAction(std::move(request));
}

// The visitor needs one overload for each request alternative, or std::visit does not compile. The
// thread assertion is left to the methods it calls.
StoreExtensionFormEvent StoreExtensionFormCodec::resolve(const StoreExtensionFormRequest& request) const {
    struct Answer {
        const StoreExtensionFormCodec& codec;
        StoreExtensionFormEvent operator()(const StoreExtensionFormRequest::Defaults& asked) const {
            return StoreExtensionFormEvent::Values{codec.defaults(asked.document)};
        }
        StoreExtensionFormEvent operator()(const StoreExtensionFormRequest::EncodeSubmission& asked) const {
            return StoreExtensionFormEvent::Encoded{codec.encodeSubmission(asked.document, asked.values)};
        }
        StoreExtensionFormEvent operator()(const StoreExtensionFormRequest::InlineArguments& asked) const {
            return StoreExtensionFormEvent::InlineArguments{codec.inlineArguments(asked.command)};
        }
        StoreExtensionFormEvent operator()(const StoreExtensionFormRequest::InlineSubmission& asked) const {
            return StoreExtensionFormEvent::Action{codec.inlineSubmission(asked.command, asked.values)};
        }
    };
    return std::visit(Answer{*this}, request.value);
}

std::string StoreExtensionFormCodec::jsonText(const StoreFormValues& values) {
    // Checked before the writer runs, so one text that is not UTF-8 turns the whole object into
    // "{}" instead of dropping just that member.
    const bool storable = std::all_of(values.begin(), values.end(), [](const auto& member) {
        return isValidUTF8(member.first) && isValidUTF8(member.second);
    });
    return storable ? writeJson(nlohmann::json(values), JsonLayout::compact) : "{}";
}

} // namespace kestrovane
