#pragma once

#include "KestrovaneCommandKit/CommandRequests.hpp"
#include "StoreFeature/Runtimes/RuntimePromptClient.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

class MainExecutor;
class RaycastExtensionImportService;

// Where a static action's input text and consent come from: the request's
// context, the import's stored or default preference values, else one prompt
// on the main thread. Nothing typed is stored. Keeps no state.
struct StaticActionInputResolver {
    std::shared_ptr<const RaycastExtensionImportService> importService;
    RuntimePromptClient prompts;
    // Where prompts are asked; lives as long as the resolver. Inline when none.
    MainExecutor* mainExecutor = nullptr;

    // "inputValue", "argumentValue", "preferenceValue", the stored or default
    // preference value, a prompt when the action names an argument or a
    // preference, else "target". Nothing when the prompt was cancelled.
    void resolveInput(const ExtensionRuntimeRequest& request,
                      OnceCallable<void(std::optional<std::string>)> completion) const;
    // True without a confirmation title; else "confirmationResponse" when
    // given, else the user's answer.
    void confirm(const ExtensionRuntimeRequest& request, OnceCallable<void(bool)> completion) const;

    // The non-empty value the stored or default preference values hold for the
    // request's "preferenceName"; none without "importID" and "preferenceName".
    [[nodiscard]] std::optional<std::string> preferenceValue(const ExtensionRuntimeRequest& request) const;

    // The options of "inputOptions", "argumentOptions" or "preferenceOptions"
    // ("title<TAB>value" lines); none when there is no options text.
    [[nodiscard]] static std::optional<std::vector<RuntimePrompt::Option>>
    inputOptions(const ExtensionRuntimeRequest& request);
    [[nodiscard]] static RuntimePrompt inputPrompt(const ExtensionRuntimeRequest& request);
    [[nodiscard]] static RuntimePrompt confirmationPrompt(const ExtensionRuntimeRequest& request);

private:
    void ask(RuntimePrompt prompt, OnceCallable<void(std::optional<std::string>)> answer) const;
};

} // namespace kestrovane
