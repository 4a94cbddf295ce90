/*
 * Settles what a static action works on and whether it may go ahead, using the string entries of
 * the request's context first and asking the user last. Input is looked for in ready values, then
 * in the import's preference values, then in a prompt, and the first source that has something
 * ends the search. Both the input and the consent path reach the user through one private helper,
 * which picks the thread and turns a missing prompt client into a cancelled answer. Callers
 * therefore see one kind of refusal: no text, or false.
 */
#include "StoreFeature/Runtimes/StaticActionInputResolver.hpp"

#include "KestrovaneShared/Async/MainExecutor.hpp"
#include "KestrovaneShared/Text/Text.hpp"
#include "StoreFeature/Import/RaycastExtensionImportService.hpp"
#include "StoreFeature/Runtimes/StoreExtensionStaticActionContext.hpp"

#include <utility>

namespace kestrovane {
namespace {

// The pointer refers into the request's own map, so it is usable only while that request lives
// unchanged.
const std::string* contextEntry(const ExtensionRuntimeRequest& request, const char* key) {
    const auto found = request.context.find(key);
    return found == request.context.end() ? nullptr : &found->second;
}

// Treats an empty entry like a missing one, so that a blank value does not stop the search for a
// better source.
const std::string* nonEmptyContextValue(const ExtensionRuntimeRequest& request, const char* key) {
    const auto* value = contextEntry(request, key);
    return value && !value->empty() ? value : nullptr;
}

// The first of the keys the context holds.
std::optional<std::string> firstPresent(const ExtensionRuntimeRequest& request,
                                        std::initializer_list<const char*> keys) {
    // Presence counts here, not content: an "inputOptions" entry that is empty ends the search,
    // and "argumentOptions" is not looked at.
    for (const auto* key : keys) {
        if (const auto* value = contextEntry(request, key)) {
            return *value;
        }
    }
    return std::nullopt;
}

bool isSecret(const ExtensionRuntimeRequest& request) {
    // Lowercasing lets "secureField" and "Password" match; without a type entry the text is empty
    // and the input is shown as plain.
    const auto type =
        text::lowercased(firstPresent(request, {"inputType", "argumentType", "preferenceType"}).value_or(""));
    return type == "password" || type == "securefield";
}

} // namespace

void StaticActionInputResolver::resolveInput(const ExtensionRuntimeRequest& request,
                                             OnceCallable<void(std::optional<std::string>)> completion) const {
    for (const auto* key : {"inputValue", "argumentValue", "preferenceValue"}) {
        if (const auto* value = nonEmptyContextValue(request, key)) {
            completion(*value);
            return;
        }
    }
    // Comes before the prompt, so a user who has set the preference is not asked for it again.
    if (auto stored = preferenceValue(request)) {
        completion(std::move(stored));
        return;
    }
    if (StoreExtensionStaticActionContext::requiresInput(request)) {
        // True in the same case in which inputPrompt builds a choice; it is kept for the callback,
        // which no longer sees the options.
        const bool choosing = inputOptions(request).value_or(std::vector<RuntimePrompt::Option>{}).size() > 0;
        ask(inputPrompt(request),
            [choosing, completion = std::move(completion)](std::optional<std::string> answer) mutable {
                // Typed text loses its outer whitespace, so " a b " becomes "a b". A chosen value
                // is passed on exactly as the option holds it, and a cancelled prompt stays
                // empty-handed.
                if (answer && !choosing) {
                    answer = text::trimmed(*answer);
                }
                completion(std::move(answer));
            });
        return;
    }
    const auto* target = contextEntry(request, "target");
    // A missing target gives the empty text rather than nothing, because nothing would be read as
    // a cancelled prompt.
    completion(target ? *target : std::string());
}

void StaticActionInputResolver::confirm(const ExtensionRuntimeRequest& request,
                                        OnceCallable<void(bool)> completion) const {
    if (!nonEmptyContextValue(request, "confirmationTitle")) {
        completion(true);
    } else if (const auto* response = contextEntry(request, "confirmationResponse")) {
        // Any response other than exactly "confirm" refuses, the empty text included.
        completion(*response == "confirm");
    } else {
        ask(confirmationPrompt(request),
            [completion = std::move(completion)](std::optional<std::string> answer) mutable {
                // A confirmation has no control and answers with the empty text, so consent lies
                // in there being an answer, not in what it says.
                completion(answer.has_value());
            });
    }
}

std::optional<std::string> StaticActionInputResolver::preferenceValue(const ExtensionRuntimeRequest& request) const {
    const auto* importID = contextEntry(request, "importID");
    const auto* name = contextEntry(request, "preferenceName");
    if (!importID || !name || !importService) {
        return std::nullopt;
    }
    const auto values = importService->preferenceValues(*importID);
    const auto found = values.find(*name);
    // An empty stored value counts as none, which lets resolveInput go on to the prompt.
    return found == values.end() || found->second.empty() ? std::nullopt : std::optional(found->second);
}

std::optional<std::vector<RuntimePrompt::Option>>
StaticActionInputResolver::inputOptions(const ExtensionRuntimeRequest& request) {
    const auto text = firstPresent(request, {"inputOptions", "argumentOptions", "preferenceOptions"});
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::vector<RuntimePrompt::Option> options;
    for (auto line : text::nonEmptyPieces(*text, '\n')) {
        // Leading tabs are dropped first, so "<TAB>Red<TAB>r" still gives the title "Red" and the
        // value "r". A line of tabs alone becomes empty and is skipped below.
        line.remove_prefix(std::min(line.find_first_not_of('\t'), line.size()));
        const auto tab = line.find('\t');
        // Needs text on both sides of the first tab: "Red" and "Red<TAB>" are skipped. Later tabs
        // stay in the value.
        if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) {
            continue;
        }
        options.push_back({.title = std::string(line.substr(0, tab)), .value = std::string(line.substr(tab + 1))});
    }
    return options;
}

RuntimePrompt StaticActionInputResolver::inputPrompt(const ExtensionRuntimeRequest& request) {
    auto options = inputOptions(request).value_or(std::vector<RuntimePrompt::Option>{});
    // Options win over secrecy: an input of type "password" that has usable options is offered as
    // a choice, not as a masked field.
    const auto kind = !options.empty()    ? RuntimePrompt::Kind::choice
                      : isSecret(request) ? RuntimePrompt::Kind::secureText
                                          : RuntimePrompt::Kind::text;
    return {
        .kind = kind,
        .style = RuntimePrompt::Style::informational,
        .messageText = request.displayName,
        .informativeText =
            "Enter " + firstPresent(request, {"inputTitle", "argumentTitle", "preferenceTitle"}).value_or("value"),
        .primaryButtonTitle = "Run",
        .placeholder =
            firstPresent(request, {"inputPlaceholder", "argumentPlaceholder", "preferencePlaceholder"}).value_or(""),
        .options = std::move(options),
    };
}

RuntimePrompt StaticActionInputResolver::confirmationPrompt(const ExtensionRuntimeRequest& request) {
    return {
        .kind = RuntimePrompt::Kind::confirmation,
        .style = RuntimePrompt::Style::warning,
        .messageText = firstPresent(request, {"confirmationTitle"}).value_or(request.displayName),
        .informativeText = firstPresent(request, {"confirmationMessage"}).value_or(""),
        .primaryButtonTitle = firstPresent(request, {"confirmationPrimaryActionTitle"}).value_or("Continue"),
    };
}

void StaticActionInputResolver::ask(RuntimePrompt prompt, OnceCallable<void(std::optional<std::string>)> answer) const {
    // With no one to ask, the answer is that of a cancelled prompt, so the completion still runs
    // and confirm gives false.
    if (!prompts.ask) {
        answer(std::nullopt);
    } else if (!mainExecutor || mainExecutor->isCurrent()) {
        prompts.ask(std::move(prompt), std::move(answer));
    } else {
        // The task holds its own copy of the ask function, so it does not reach back into the
        // resolver when it runs later.
        mainExecutor->post([ask = prompts.ask, prompt = std::move(prompt), answer = std::move(answer)]() mutable {
            ask(std::move(prompt), std::move(answer));
        });
    }
}

} // namespace kestrovane
