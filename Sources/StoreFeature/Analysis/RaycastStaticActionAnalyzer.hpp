#pragma once

#include "StoreFeature/Analysis/RaycastJavaScriptSourceParser.hpp"
#include "StoreFeature/Analysis/RaycastStaticStateActionAnalyzer.hpp"
#include "StoreFeature/Import/RaycastPackageManifest.hpp"
#include "StoreFeature/StoreExtensionStaticAction.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Decides from the text of a command's entry file whether the whole command is
// one fixed action (copy or paste a text, show a message, open, reveal or trash
// a target, use local storage, pick a random value) that runs without its code.
class RaycastStaticActionAnalyzer {
public:
    explicit RaycastStaticActionAnalyzer(RaycastJavaScriptSourceParser parser);

    // Only "no-view" commands qualify; the confirmation fields stay absent.
    [[nodiscard]] std::optional<StoreExtensionStaticAction>
    staticAction(const RaycastCommandManifest& command, std::string_view entrySource,
                 const std::vector<std::string>& preferenceNames) const;

private:
    [[nodiscard]] std::optional<StoreExtensionStaticAction>
    cascadeAction(std::string_view source, const std::vector<std::string>& argumentNames,
                  const std::vector<std::string>& preferenceNames) const;

    RaycastJavaScriptSourceParser parser_;
    RaycastStaticStateActionAnalyzer stateAnalyzer_;
};

} // namespace kestrovane
