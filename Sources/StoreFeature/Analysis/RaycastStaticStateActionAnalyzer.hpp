#pragma once

#include "StoreFeature/Analysis/RaycastJavaScriptSourceParser.hpp"
#include "StoreFeature/StoreExtensionStaticAction.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Recognises, in a command's entry file, the commands that only write, remove,
// clear or use one local-storage value, and those that pick one value of a fixed
// list at random; each becomes one static action whose target is a compact JSON
// payload.
class RaycastStaticStateActionAnalyzer {
public:
    explicit RaycastStaticStateActionAnalyzer(RaycastJavaScriptSourceParser parser);

    [[nodiscard]] std::optional<StoreExtensionStaticAction> localStorageAction(std::string_view source) const;
    [[nodiscard]] std::optional<StoreExtensionStaticAction>
    randomChoiceAction(std::string_view source, const std::vector<std::string>& preferenceNames) const;

private:
    using ReadBindings = RaycastStringBindings; // variable -> local-storage key

    [[nodiscard]] ReadBindings storageReadBindings(std::string_view source) const;
    [[nodiscard]] std::optional<std::string> storedValueKey(std::string_view callee, std::string_view source,
                                                            const ReadBindings& reads) const;
    [[nodiscard]] std::optional<std::string> storedValueOptionKey(std::string_view callee, std::string_view key,
                                                                  std::string_view source,
                                                                  const ReadBindings& reads) const;
    [[nodiscard]] std::optional<StoreExtensionStaticAction> storedValueAction(std::string_view source) const;
    [[nodiscard]] bool callPasses(std::string_view callee, std::string_view variable, std::string_view source) const;
    [[nodiscard]] bool isWholeIdentifier(std::string_view text) const;

    RaycastJavaScriptSourceParser parser_;
};

} // namespace kestrovane
