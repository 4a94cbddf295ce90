#pragma once

#include "StoreFeature/StoreExtensionFormExchange.hpp"
#include "StoreFeature/StoreInstalledExtension.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrovane {

// Starting values and submissions of extension forms, and the inline argument
// fields of imported commands. Values are the launcher's field texts, passed
// on unchanged. Main thread only.
class StoreExtensionFormCodec {
public:
    // The record of an import; none when it is not installed or cannot be read.
    using LoadImportedSummary = std::function<std::optional<StoreInstalledExtension>(const std::string& importID)>;

    explicit StoreExtensionFormCodec(LoadImportedSummary loadImportedSummary);

    // Each field's default, else a dropdown's first option, else "false" for a
    // check box, else empty; a later field with the same id wins.
    [[nodiscard]] StoreFormValues defaults(const CommandFormDocument& document) const;
    // The given value or the default of every field, as `jsonText`; values for
    // ids that name no field are dropped.
    [[nodiscard]] std::string encodeSubmission(const CommandFormDocument& document,
                                               const StoreFormValues& values) const;
    // The arguments of the imported command the launcher command runs; empty
    // for any other command.
    [[nodiscard]] std::vector<LauncherInlineArgument> inlineArguments(const LauncherCommand& command) const;
    // An imported command that declares arguments runs its own request with the
    // typed values, by argument name, as `jsonText` in its context under
    // "argumentsJSON" (an argument left empty is sent empty); none for any other
    // command. `values` are keyed by the inline arguments' ids.
    [[nodiscard]] std::optional<CommandAction> inlineSubmission(const LauncherCommand& command,
                                                                const StoreFormValues& values) const;

    [[nodiscard]] StoreExtensionFormEvent resolve(const StoreExtensionFormRequest& request) const;

    // One compact JSON object, keys sorted, "/" written "\/"; "{}" when a key or
    // value is not UTF-8, which JSON cannot carry unchanged.
    [[nodiscard]] static std::string jsonText(const StoreFormValues& values);

private:
    LoadImportedSummary loadImportedSummary_;
};

} // namespace kestrovane
